// The fitting room on the real house: unlocking, buying, wearing and taking
// off, the turning cat, and every cat model dressed when the room closes.
#include <string>

#include "cat/model_rotate.h"
#include "cat/playball.h"
#include "data/language.h"
#include "data/saved_keys.h"
#include "economy/fitting_room.h"
#include "house_fixture.h"
#include "platform/scene/events.h"
#include "platform/scene/mesh_renderer.h"

namespace {

namespace keys = pawhouse::keys;
using pawhouse::ClothItem;
using pawhouse::FittingRoom;

// Tests seed the saved values first, then load the house, then open the room, because the lookups
// below need a loaded scene. Pieces are addressed here by a position from 1, while the scene
// index, the saved worn value and the hat objects count from 0: hat 3 is Cloth[2], is saved as 2
// and shows hat_2.
class EconomyFittingRoom : public HouseFixture {
protected:
    EnglishInterface english_;
    FittingRoom& room() { return *component<FittingRoom>("Canvas/Fitting Room"); }
    // For example, shirt 2 gives "Canvas/Fitting Room/ClothMove/shirt/Viewport/Content/Cloth[1]".
    std::string piece(const char* list, int position) {
        return std::string("Canvas/Fitting Room/ClothMove/") + list + "/Viewport/Content/Cloth[" +
               std::to_string(position - 1) + "]";
    }
    ClothItem& item(const char* list, int position) { return *component<ClothItem>(piece(list, position)); }
    // A path that doesn't exist also gives false, so an expectation of false passes on a mistyped
    // path as well.
    bool on(const std::string& path) { return find(path) && find(path)->activeSelf(); }
    // Opens the room directly, without the walk to the wardrobe that the first test takes, and
    // gives it a frame to settle.
    void open() {
        room().ShowFittingRoom();
        runFrames(1);
    }
    // Every cat model of the house that wears clothes (the dressing cat is dressed when the room opens).
    std::vector<std::string> models() {
        // A model that starts wearing clothes has to be added here, or the restart test won't look
        // at it.
        return {"MainGame/AllGameObject/Cat",
                "MainGame/AllGameObject/ToyCats/boxcat",
                "MainGame/AllGameObject/ToyCats/carcat",
                "MainGame/AllGameObject/ToyCats/mousecat",
                "MainGame/AllGameObject/ToyCats/teasercat",
                "MainGame/AllGameObject/ToyCats/yarnball",
                "MainGame/AllGameObject/PlayCat/Cat_Cai",
                "MainGame/AllGameObject/PlayCat/Cat_Swing",
                "MainGame/AllGameObject/PlayCat/Cat_Slider"};
    }
};

// The one test that enters through the wardrobe in the sleep room, so it also covers the marker on
// it, which is on until the first opening saves YiguiSeen.
TEST_F(EconomyFittingRoom, OpeningShowsTheStageAndFreePiecesBecomeOwnedByLevel) {
    seedCat(80, 50, 3);
    loadHouse();
    EXPECT_FALSE(store().hasKey(keys::YiguiSeen));
    root().GoToSleepRoom();
    runSeconds(2);
    ASSERT_TRUE(find("MainGame/AllGameObject/sleep_room/woshi/woshi_yigui01/yiguitt")->activeSelf());
    // Puts the cat in state 0 before the tap; the open room then holds it at 103, and closing
    // brings it back to 0.
    cat().CatStateAnima = 0;
    cat().freeStateTap("woshi_yigui01", {});  // the wardrobe
    runFrames(1);
    EXPECT_EQ(store().getInt(keys::YiguiSeen), 1);
    EXPECT_FALSE(find("MainGame/AllGameObject/sleep_room/woshi/woshi_yigui01/yiguitt")->activeSelf());
    EXPECT_TRUE(shown("Canvas/Fitting Room"));
    EXPECT_TRUE(shown("MainGame/Fit"));
    EXPECT_FALSE(shown("MainGame/AllGameObject"));
    EXPECT_EQ(cat().CatStateAnima, 103);
    EXPECT_TRUE(shown(piece("shirt", 1))) << "the shirts show first";
    EXPECT_FALSE(shown(piece("hat", 1)));

    // The free first piece of every slot is owned without a tap; the rest by level.
    for (int type = 1; type <= 5; ++type) EXPECT_EQ(store().getInt(keys::clothOwned(type, 1)), 1) << type;
    // The states seen in these tests are 0 for locked, 1 for on sale and 2 for owned.
    EXPECT_EQ(item("shirt", 2).state, 1) << "level 3: on sale";
    EXPECT_TRUE(on(piece("shirt", 2) + "/State_Gold"));
    EXPECT_EQ(text(piece("shirt", 2) + "/State_Gold/Text"), "80");
    EXPECT_EQ(item("shirt", 3).state, 0) << "level 6 piece: locked";
    EXPECT_EQ(text(piece("shirt", 3) + "/State_Locked/Text"), "LV.6");
    EXPECT_EQ(store().getInt(keys::clothOwned(1, 3)), 0) << "written 0 when first listed";
    EXPECT_EQ(sprite(piece("glass", 2) + "/Icon"), "FitRoom/UI/Glasses/Glasses_2");
}

TEST_F(EconomyFittingRoom, EarlyUnlockCostsGemsByTheLevelsStillToGo) {
    pawhouse::ClothesInfo gold{0, 1, 1, "", 0, 300, 10};
    pawhouse::ClothesInfo gems{0, 2, 2, "", 12, 0, 17};
    // The expected prices fit a base plus half the levels still to go, rounded up. A gold price
    // counts for a tenth: 300 gives 30, and five levels add 3, making 33, while two levels add 1,
    // making 31. A gem price counts in full: 12 and one level make 13.
    EXPECT_EQ(ClothItem::unlockPrice(gold, 5), 33);
    EXPECT_EQ(ClothItem::unlockPrice(gold, 8), 31);
    EXPECT_EQ(ClothItem::unlockPrice(gems, 16), 13);

    seedCat(80, 50, 5);
    loadHouse();
    open();
    click(piece("shirt", 5));  // raincoat: 300 gold at level 12
    EXPECT_TRUE(shown("Canvas/UnlockHint"));
    // Level 12 is seven levels away from 5, so the price is 30 + 4.
    EXPECT_EQ(text("Canvas/UnlockHint/Text"), "34");
    // The gems are set after the hint has opened, so the purchase has to work from the balance at
    // the time of confirming: 40 - 34 leaves 6. The piece is then owned outright, with no gold to
    // pay on top.
    store().setInt(keys::CoinMoney, 40);
    root().BuyUnLock();
    EXPECT_EQ(store().getInt(keys::CoinMoney), 6);
    EXPECT_EQ(store().getInt(keys::clothOwned(1, 5)), 1);
    EXPECT_EQ(item("shirt", 5).state, 2);
}

TEST_F(EconomyFittingRoom, BuyingNeedsTheMoneyAndDoesNotPutThePieceOn) {
    seedCat(80, 50, 20);
    // One coin short of the 80 that shirt 2 costs.
    store().setInt(keys::CoinGolds, 79);
    loadHouse();
    open();
    audio().lastGameSound = 0;
    click(piece("shirt", 2));
    EXPECT_TRUE(shown("Canvas/TextHint")) << "the coins hint";
    EXPECT_EQ(store().getInt(keys::clothOwned(1, 2)), 0);
    // Gems are a separate balance, so the lack of gold doesn't stop this purchase.
    click(piece("shirt", 4));  // 5 gems, 10 held
    EXPECT_EQ(store().getInt(keys::CoinMoney), 5);
    EXPECT_EQ(store().getInt(keys::clothOwned(1, 4)), 1);
    EXPECT_EQ(item("shirt", 4).state, 2);
    // An empty slot is saved as -1, because 0 already stands for the first piece.
    EXPECT_EQ(store().getInt(keys::clothOn(1)), -1) << "bought, not worn";
    EXPECT_EQ(text("Canvas/MainUI/money/Text"), "5");
}

TEST_F(EconomyFittingRoom, OnePiecePerSlotIsWornAndTappingItAgainTakesItOff) {
    seedCat(80, 50, 20);
    // Owning all six hats beforehand makes each click below put on or take off rather than buy or
    // unlock.
    for (int p = 1; p <= 6; ++p) store().setInt(keys::clothOwned(2, p), 1);
    loadHouse();
    open();
    click("Canvas/Fitting Room/tab2");
    click(piece("hat", 3));
    EXPECT_EQ(store().getInt(keys::clothOn(2)), 2);
    // Choosing another piece replaces the worn one directly, without taking it off first; the
    // saved value, the selection mark and the model must all follow.
    click(piece("hat", 1));
    EXPECT_EQ(store().getInt(keys::clothOn(2)), 0);
    EXPECT_TRUE(on(piece("hat", 1) + "/State_Select"));
    EXPECT_FALSE(on(piece("hat", 3) + "/State_Select"));
    EXPECT_TRUE(find("MainGame/Fit/FitCat/body/shetou/Hats/hat_0")->activeSelf());
    EXPECT_FALSE(find("MainGame/Fit/FitCat/body/shetou/Hats/hat_2")->activeSelf());
    click(piece("hat", 1));
    EXPECT_EQ(store().getInt(keys::clothOn(2)), -1);
    EXPECT_FALSE(find("MainGame/Fit/FitCat/body/shetou/Hats/hat_0")->activeSelf());

    // The selected tab again: no sound, the list stays put.
    runSeconds(2);
    // Cleared after the earlier clicks, so a value other than 0 can only come from the tap on the
    // tab that is already selected.
    audio().lastGameSound = 0;
    click("Canvas/Fitting Room/tab2");
    EXPECT_EQ(audio().lastGameSound, 0);
    EXPECT_LE(find("Canvas/Fitting Room/ClothMove")->transform().localPosition().y, 0.0f);
}

TEST_F(EconomyFittingRoom, ABoughtPieceStaysOwnedAcrossARestartAndEveryCatWearsIt) {
    seedCat(80, 50, 20);
    store().setInt(keys::CoinGolds, 500);
    loadHouse();
    open();
    // The same click does two things in turn: the first buys the shirt, the second wears it. The
    // first shoe is free and already owned, so a single click is enough for it.
    click(piece("shirt", 2));  // 80 gold
    click(piece("shirt", 2));  // put on
    click("Canvas/Fitting Room/tab5");
    click(piece("shoe", 1));
    click("Canvas/Fitting Room/Close");
    runFrames(1);
    EXPECT_FALSE(shown("Canvas/Fitting Room"));
    EXPECT_TRUE(shown("MainGame/AllGameObject"));
    EXPECT_TRUE(shown("Canvas/MainUI"));
    EXPECT_FALSE(shown("MainGame/Fit"));
    EXPECT_EQ(cat().CatStateAnima, 0);
    // 500 less 80 for the shirt; the shoe took nothing.
    EXPECT_EQ(store().getInt(keys::CoinGolds), 420);

    // The scene is built anew while the store is kept, so whatever the cats wear from here on
    // comes from the saved values.
    loadHouse();  // the game started again
    EXPECT_EQ(store().getInt(keys::clothOwned(1, 2)), 1);
    for (const std::string& model : models()) {
        SCOPED_TRACE(model);
        // Asserted because the next check would otherwise use a null pointer; the trace above
        // names the model that failed.
        pw::GameObject* shirt = find(model + "/body/Shirts");
        ASSERT_NE(shirt, nullptr);
        EXPECT_TRUE(shirt->activeSelf());
        // Texture names count from 0, so the second shirt is Skirt_1, unlike the icon sprites,
        // where the second pair of glasses is Glasses_2.
        EXPECT_EQ(component<pw::MeshRenderer>(model + "/body/Shirts/coat")->texture, "FitRoom/png/Skirt_1");
        for (const char* leg : {"leg_fl", "leg_fr", "leg_bl", "leg_br"})
            EXPECT_TRUE(find(model + "/body/" + leg + "/Shoes")->activeSelf()) << leg;
        // Nothing was put on in the necklace slot, so its object must stay off on each model.
        EXPECT_FALSE(find(model + "/body/Necklaces")->activeSelf());
    }
}

TEST_F(EconomyFittingRoom, DraggingAcrossTheStageTurnsTheDressingCat) {
    seedCat(80);
    loadHouse();
    open();
    auto* rotate = component<pawhouse::ModelRotate>("Canvas/Fitting Room/RotateArea");
    ASSERT_NE(rotate, nullptr);
    // If the area turned some other object, the angles read below would say nothing about the
    // drag.
    ASSERT_EQ(rotate->Model, find("MainGame/Fit/FitCat"));
    const float before = find("MainGame/Fit/FitCat")->transform().localEulerAngles().y;
    pw::PointerEvent e;
    e.delta = {20.0f, 3.0f};
    rotate->onDrag(e);
    const float after = find("MainGame/Fit/FitCat")->transform().localEulerAngles().y;
    // A drag to the right lowers the angle by its horizontal distance times speed, and the
    // vertical 3 has no effect. Adding 360 before fmod keeps the difference positive: with a speed
    // of 0.5 the turn would be -10 degrees, compared as 350.
    EXPECT_NEAR(std::fmod(after - before + 360.0f, 360.0f), 360.0f - 20.0f * rotate->speed, 0.01f);
}

}  // namespace
