// The four-hourly gift on the real house and its gift box.
#include "house_fixture.h"

namespace {

class SpineTimeReward : public HouseFixture {
protected:
    pw::GameObject* addGiftBox() { return find("MainGame/AllGameObject/GiftBoxEffect/liwuhe"); }
};

TEST_F(SpineTimeReward, NeverCollectedDropsTheBoxOnceTheCatIsFree) {
    seedCat(80);
    store().deleteKey("cat1_rewards_time");  // never collected
    loadHouse();
    pw::GameObject* box = addGiftBox();
    cat().CatStateAnima = 1;
    runFrames(2);
    EXPECT_TRUE(root().timereward_canget);
    EXPECT_FALSE(box->activeSelf()) << "waits for a free cat";

    cat().CatStateAnima = 0;
    runFrames(1);
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(cat().CatStateAnima, 11);
    EXPECT_EQ(root().oldstate, 0);
    EXPECT_FALSE(root().timereward_canget);
    EXPECT_EQ(store().getInt("cat1_rewards_time"), nowStamp());
    EXPECT_DOUBLE_EQ(root().cur_timereward, 14400.0);
    ASSERT_FALSE(root().Got_Prop_Buffer.empty());
    EXPECT_LE(root().Got_Prop_Buffer.size(), 3u);
    EXPECT_EQ(audio().lastGameSound, 33);

    // Opening the box shows the first prize and takes it from the list.
    const auto before = root().Got_Prop_Buffer.size();
    root().GotRewardTimeEffect();
    EXPECT_EQ(root().Got_Prop_Buffer.size(), before - 1);
}

TEST_F(SpineTimeReward, AnUrgentToiletHoldsTheTickInTheLivingRoom) {
    seedCat(80);
    store().deleteKey("cat1_rewards_time");  // never collected
    store().setInt("cat1_state_shit", 10);
    loadHouse();
    addGiftBox();
    runSeconds(200);
    EXPECT_TRUE(root().timereward_canget);
    EXPECT_EQ(cat().CatStateAnima == 11, false);
    EXPECT_EQ(root().cat_eat_value, 80) << "the tick ends before the decay";

    cat().CatStateAnima = 0;     // not walking up to the camera just now
    click("Canvas/MainUI/eat");  // leaving the living room lets the house go on
    runSeconds(130);
    EXPECT_LT(root().cat_eat_value, 80);
}

TEST_F(SpineTimeReward, CollectedHoursAgoFallsDueAfterTheRestOfTheInterval) {
    seedCat(80);
    store().setInt("cat1_rewards_time", nowStamp() - 4 * 3600 + 60);
    loadHouse();
    addGiftBox();
    EXPECT_NEAR(root().cur_timereward, 60.0, 1.0);
    runSeconds(55);
    EXPECT_FALSE(root().timereward_canget);
    runSeconds(10);
    EXPECT_TRUE(root().timereward_canget || cat().CatStateAnima == 11) << "due";
    runSeconds(20);  // the cat may be busy walking up to the camera
    EXPECT_TRUE(find("MainGame/AllGameObject/GiftBoxEffect/liwuhe")->activeSelf())
        << "dropped once the cat is free";
}

TEST_F(SpineTimeReward, WithoutAGiftBoxTheGiftWaitsAndTheHouseGoesOn) {
    seedCat(80);
    store().deleteKey("cat1_rewards_time");  // never collected
    loadHouse();
    find("MainGame/AllGameObject/GiftBoxEffect")->setName("SomethingElse");  // a house without the box
    runSeconds(130);
    EXPECT_FALSE(root().timereward_canget);
    EXPECT_EQ(cat().CatStateAnima == 11, false);
    EXPECT_LT(root().cat_eat_value, 80);
}

}  // namespace
