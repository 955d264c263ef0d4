// The gift boxes on the real house: the four-hourly gift (code 11) and the
// seasonal gift (code 311), tapped open as a player would.
#include <string>

#include "data/language.h"
#include "data/saved_keys.h"
#include "economy/show_effect.h"
#include "house_taps.h"
#include "platform/anim/animator.h"

namespace {

namespace keys = pawhouse::keys;
// Loads the house with a gift due, opens the box by a tap or a direct call, and follows it through
// its landing, opening, prize window or panel, and final disappearance. Which gift appears depends
// on the stored time stamps and the clock, so these must be set before loadHouse(). CatStateAnima
// tells which box is active and CatAnimaStep how far its opening has got.
constexpr const char* kBox = "MainGame/AllGameObject/GiftBoxEffect/liwuhe";
constexpr const char* kTapTarget = "MainGame/AllGameObject/GiftBoxEffect/liwuhe/Dummy001/GiftBox";
// Has the same name as the outer box but sits inside it, and is expected to be visible once the
// lid has opened.
constexpr const char* kInner = "MainGame/AllGameObject/GiftBoxEffect/liwuhe/Dummy001/GiftBox/liwuhe";

class HouseGiftBox : public HouseTapFixture {
protected:
    EnglishInterface english_;
    pawhouse::ShowEffect& effect() { return *root().getComponent<pawhouse::ShowEffect>(); }
    bool windowOpen() { return shown("Canvas/LevelUp"); }
    std::string boxState() { return component<pw::Animator>(kBox)->currentStateName(); }
};

TEST_F(HouseGiftBox, TheBoxDropsOpensOnATapAndPaysEveryPrizeOnce) {
    seedCat(80);
    // Removes the stamp seedCat() has just written, which makes the gift due at once.
    store().deleteKey(keys::RewardsTime);  // never collected
    loadHouse();
    runFrames(2);
    ASSERT_EQ(cat().CatStateAnima, 11);
    ASSERT_TRUE(shown(kBox));
    // A copy, because the buffer is expected to be empty once the prizes are paid, and the number
    // drawn is compared at the end.
    const std::vector<std::string> drawn = root().Got_Prop_Buffer;
    ASSERT_GE(drawn.size(), 1u);
    runSeconds(1.5);  // it lands
    EXPECT_EQ(boxState(), "giftboxidle");

    tapVisible(kTapTarget);
    EXPECT_EQ(boxState(), "giftboxtouch");
    EXPECT_EQ(cat().CatAnimaStep, 12) << "opened in the living room: the prize is on its way";
    runSeconds(1.1);
    EXPECT_TRUE(shown(kInner));
    runSeconds(1.0);
    ASSERT_TRUE(windowOpen());

    // One window per prize; each close pays that prize.
    int closes = 0;
    // The limit of five keeps the test from looping forever if a window never closes.
    while (windowOpen() && closes < 5) {
        // Read before closing, since the close may already bring up the next prize.
        const int item = effect().curitemid, count = effect().curcount;
        const int before = root().ShowProp(item);
        effect().CloseEffect();
        ++closes;
        EXPECT_EQ(root().ShowProp(item), before + count);
    }
    EXPECT_EQ(closes, static_cast<int>(drawn.size()));
    EXPECT_TRUE(root().Got_Prop_Buffer.empty()) << "nothing waits for a later box";
    EXPECT_EQ(cat().CatStateAnima, 0);
    EXPECT_FALSE(shown(kBox));
    EXPECT_TRUE(root().IsGotItemFinish);
}

TEST_F(HouseGiftBox, ATapBeforeTheBoxHasLandedOnlyClicks) {
    seedCat(80);
    store().deleteKey(keys::RewardsTime);  // never collected
    loadHouse();
    runFrames(2);
    ASSERT_EQ(boxState(), "giftboxappear");
    // Calls the handler directly while the box is still dropping: a sound plays, but neither the
    // step nor the animation moves on.
    cat().TouchGiftBox();
    EXPECT_EQ(audio().lastGameSound, 3);
    EXPECT_EQ(cat().CatAnimaStep, 0);
    EXPECT_EQ(boxState(), "giftboxappear");
}

TEST_F(HouseGiftBox, TheSeasonalBoxGivesTheSantaHatOnceAndWaitsForTheLivingRoom) {
    seedCat(80);
    world().clock().setLocal(*pw::LocalDateTime::parse("2026-12-24T09:00:00"));
    // seedCat() stamped both times with the May start date, so after the jump to December they are
    // written again; otherwise the sign-in and the four-hourly gift would be due too.
    store().setInt(keys::RewardsTime, nowStamp());
    store().setInt(keys::SignRewardGotTime, nowStamp());
    loadHouse();
    EXPECT_EQ(cat().CatStateAnima, 311);
    EXPECT_TRUE(shown(kBox));

    // Opened from another room, it shows its panel only back in the living room.
    runSeconds(1.5);
    // Only the room number changes, which is enough for the box to hold back its panel: the step
    // becomes 11 here, where a living-room opening gives 12.
    root().roomid = 2;
    cat().TouchGiftBox();
    EXPECT_EQ(cat().CatAnimaStep, 11);
    runSeconds(3);
    EXPECT_FALSE(shown("Canvas/GetChristmas"));
    root().roomid = 0;
    runSeconds(2);
    ASSERT_TRUE(shown("Canvas/GetChristmas"));
    EXPECT_TRUE(shown("Canvas/GetChristmas/EN"));
    EXPECT_FALSE(shown("Canvas/GetChristmas/CN"));
    EXPECT_EQ(store().getInt(keys::clothOwned(2, 4)), 1) << "the Santa hat";

    click("Canvas/GetChristmas/OK");
    EXPECT_FALSE(shown("Canvas/GetChristmas"));
    EXPECT_EQ(cat().CatStateAnima, 0);
    EXPECT_FALSE(shown(kBox));

    // Once per profile.
    loadHouse();
    EXPECT_EQ(cat().CatStateAnima, 0);
    EXPECT_FALSE(shown(kBox));
}

TEST_F(HouseGiftBox, NoSeasonalBoxOutsideTheLastDaysOfDecember) {
    for (const char* day : {"2026-12-19T12:00:00", "2027-01-01T12:00:00"}) {
        SCOPED_TRACE(day);
        // Called by hand so that each day gets a fresh store and world. The clock is set before
        // seeding, so the stamps belong to that day.
        SetUp();
        world().clock().setLocal(*pw::LocalDateTime::parse(day));
        seedCat(80);
        store().setInt(keys::RewardsTime, nowStamp());
        loadHouse();
        EXPECT_EQ(cat().CatStateAnima, 0);
        TearDown();
    }
}

}  // namespace
