// The tour after a restart: each step comes back where it belongs, with what
// it needs set up again, and a stored step past the tour's end only hides the
// guide while the needs stay still.
#include "house_fixture.h"

namespace {

class TutorialResume : public HouseFixture {
protected:
    void startAt(int step) {
        seedCat(40, step);
        loadHouse();
        runFrames(3);
    }
};

TEST_F(TutorialResume, ANewCatSeesNoNeedButtonsAndTheFingerOnTheCat) {
    startAt(0);
    for (const char* bar : {"play", "eat", "sleep", "bathe", "shit"})
        EXPECT_FALSE(shown(std::string("Canvas/MainUI/") + bar)) << bar;
    EXPECT_TRUE(shown("Canvas/Guides/Point"));
    EXPECT_TRUE(shown("Canvas/Guides/Finger"));
}

TEST_F(TutorialResume, TheShopStepTakesBackTheFoodSoTheGuideGivesExactlyOne) {
    store().setInt("cat1_items_10", 4);
    startAt(3);
    EXPECT_EQ(store().getInt("cat1_items_10", -1), 0);
    EXPECT_EQ(root().roomid, 1);
    click("Canvas/Guides/Point");  // the food bar's shop tile
    runFrames(5);
    EXPECT_EQ(root().GuideStep, 2);
    click("Canvas/Guides/Point");  // the fish crackers
    runFrames(5);
    EXPECT_EQ(store().getInt("cat1_items_10", -1), 1);
}

TEST_F(TutorialResume, TheBathStepPutsTheCatBackInTheTubWithNoBubbles) {
    startAt(8);
    EXPECT_EQ(root().roomid, 30);
    EXPECT_EQ(cat().CatStateAnima, 30);
    EXPECT_EQ(root().PaoPaoCount, 0);
    EXPECT_TRUE(shown("Canvas/Guides/Point")) << "the finger on the soap";
    // A press on the soap's highlight goes through to the soap, not the guide.
    EXPECT_FALSE(component<pw::Image>("Canvas/Guides/Point")->raycastTarget);
}

TEST_F(TutorialResume, TheGiftBoxStepPutsOutANewBox) {
    startAt(13);
    runSeconds(1.5);
    EXPECT_TRUE(shown("MainGame/AllGameObject/GiftBoxEffect/liwuhe"));
    EXPECT_EQ(root().GuideStep, 2);
    EXPECT_TRUE(shown("Canvas/Guides/Point"));
}

TEST_F(TutorialResume, WithoutGemsForThePotionTheCatStillWakesAndTheTourGoesOn) {
    startAt(10);
    store().setInt("cat1_coin_money", 0);
    click("Canvas/Guides/Point");  // the bed
    for (int i = 0; i < 1200 && !anima().isStateOn("sleepidle"); ++i) runFrames(1);
    ASSERT_TRUE(anima().isStateOn("sleepidle"));
    runFrames(2);
    click("Canvas/Guides/Point");  // the potion
    runSeconds(16);
    EXPECT_EQ(store().getInt("cat1_newplay_step", -1), 11);
    EXPECT_EQ(store().getInt("cat1_coin_money", -1), 0);
    EXPECT_FALSE(anima().isStateOn("sleepidle"));
    EXPECT_EQ(cat().CatStateAnima, 0);
}

TEST_F(TutorialResume, AStepPastTheTourOnlyHidesTheGuideAndTheNeedsStayStill) {
    startAt(15);
    runSeconds(180);
    EXPECT_FALSE(shown("Canvas/Guides"));
    EXPECT_EQ(store().getInt("cat1_state_eat", -1), 40);
    EXPECT_EQ(store().getInt("cat1_newplay_step", -1), 15);
}

}  // namespace
