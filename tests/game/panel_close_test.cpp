// Closing the panels that hide the house: the mini-game chooser of the arcade,
// by its button and by the back key, and the shared close, in the play room
// and elsewhere. Every close leaves the house shown and the room's own view.
#include "house_taps.h"
#include "platform/input/input.h"

namespace {

class PanelClose : public HouseTapFixture {
protected:
    void SetUp() override {
        HouseTapFixture::SetUp();
        seedCat(80);
        loadHouse();
    }
    bool houseShown() { return root().MainGameObject->activeSelf(); }
    // The player walks into the play room and taps the arcade.
    void openArcade() {
        root().WaitGoToPlayRoom();
        runFrames(2);
        tapVisible("MainGame/AllGameObject/play_room/youlechang/game_machines");
        ASSERT_TRUE(shown("Canvas/LittleGame"));
        ASSERT_FALSE(houseShown());
        ASSERT_EQ(audio().lastMusic, 1);
    }
    void backKey() {
        auto& input = world().service<pw::Input>();
        input.queueKey("back", true);
        input.queueKey("back", false);
        runFrames(1);
    }
    // Back in the play room as it was: house, its own view, its music.
    void expectPlayRoomAgain() {
        EXPECT_FALSE(shown("Canvas/LittleGame"));
        EXPECT_TRUE(houseShown());
        EXPECT_FALSE(shown("Canvas/MainUI")) << "the main view belongs to the other rooms";
        EXPECT_TRUE(shown("Canvas/playroom"));
        EXPECT_EQ(audio().lastMusic, 1);
        EXPECT_EQ(audio().lastGameSound, 11);
    }
};

TEST_F(PanelClose, TheArcadeChoosersButtonBringsThePlayRoomBack) {
    openArcade();
    click("Canvas/LittleGame/card/Close");
    runFrames(1);
    expectPlayRoomAgain();
    // And the house stays through the next room change.
    click("Canvas/playroom/back");
    runFrames(1);
    EXPECT_EQ(root().roomid, 0);
    EXPECT_TRUE(houseShown());
    EXPECT_TRUE(shown("Canvas/MainUI"));
    EXPECT_EQ(audio().lastMusic, 0);
}

TEST_F(PanelClose, TheBackKeyClosesTheArcadeChooserTheSameWay) {
    openArcade();
    backKey();
    expectPlayRoomAgain();
}

TEST_F(PanelClose, TheChooserOpenedInTheLivingRoomClosesToTheMainViewAndItsMusic) {
    // What a task's go button does.
    root().ManagerUI(12);
    root().playMusic(1, 1.0f);
    root().CloseMainAll();
    click("Canvas/LittleGame/card/Close");
    EXPECT_FALSE(shown("Canvas/LittleGame"));
    EXPECT_TRUE(houseShown());
    EXPECT_TRUE(shown("Canvas/MainUI"));
    EXPECT_EQ(audio().lastMusic, 0);
}

TEST_F(PanelClose, ASwitchToAnotherPanelLeavesTheHouseHiddenOnlyForOneThatHidesIt) {
    root().GoToFoodShop();
    ASSERT_FALSE(houseShown());
    root().ManagerUI(12);  // the shop gives way to the chooser: still covered
    EXPECT_FALSE(houseShown());
    root().ManagerUI(5);  // the task panel does not cover the house
    EXPECT_TRUE(houseShown());
}

TEST_F(PanelClose, NotEnoughGemsAnsweredInTheShopBringsTheHouseBack) {
    root().GoToFoodShop();
    store().setInt("cat1_coin_money", 1);
    root().BuyUnLockGoods(50, 13, 0);
    root().BuyUnLock();
    ASSERT_TRUE(shown("Canvas/TextHint/TextHint/BuyStone"));
    click(root().IsChinese ? "Canvas/TextHint/TextHint/BuyStone/BuyStoneBtn"
                           : "Canvas/TextHint/TextHint/BuyStone/BuyStoneBtn_e");
    EXPECT_FALSE(shown("Canvas/Shopping"));
    EXPECT_TRUE(houseShown());
    EXPECT_TRUE(shown("Canvas/MainUI"));
    EXPECT_EQ(store().getInt("cat1_coin_money", 0), 1) << "nothing taken";
}

}  // namespace
