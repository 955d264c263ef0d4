// The bedroom as a player meets it: the lamp puts the cat to bed, a tired cat
// will not get up, and waking ends with a stretch only after a good sleep.
#include "house_taps.h"

namespace {

// Puts a cat to bed with simulated taps on the lamp and follows it until it is up again, checking
// animation states, scene objects and the numbers behind them. The helper stores the sleep need
// before the house loads, taps the lamp and runs until the cat is asleep; the waking tests then
// overwrite the live need to choose a branch. Many checks come in pairs just before and just after
// a change, so the run times are part of what is tested.
class HouseSleep : public HouseTapFixture {
protected:
    const std::string lamp = "MainGame/AllGameObject/sleep_room/woshi/sleep_lighting";
    void toBed(int sleep = 10) {
        seedCat(80);
        store().setInt("cat1_state_sleep", sleep);
        loadHouse();
        root().GoToSleepRoom();
        runFrames(2);
        tapVisible(lamp);
        ASSERT_EQ(cat().CatStateAnima, 1);
        runSeconds(1);
        EXPECT_EQ(catState(), "jumpbed");
        EXPECT_TRUE(shown("Canvas/MainUI/SleepBG"));
        runSeconds(10);
        ASSERT_TRUE(anima().isStateOn("sleepidle"));
        ASSERT_EQ(cat().CatAnimaStep, 2) << "asleep, taps handled";
        EXPECT_TRUE(shown("MainGame/AllGameObject/sleep_room/woshi/effect_sleep"));
    }
};

TEST_F(HouseSleep, ATiredCatStaysInBedAndSaysSo) {
    toBed();
    root().IsChinese = false;
    // One below the limit: 19 is refused here, while AtTwentyTheLampWakesTheCat gets up at 20.
    root().cat_sleep_value = 19;
    tapVisible(lamp);
    EXPECT_EQ(catState(), "nogetup");
    EXPECT_TRUE(shown("Canvas/Hint"));
    EXPECT_EQ(text("Canvas/Hint/wantplay/Text"), "Molly is tired");
    EXPECT_FALSE(shown("Canvas/MainUI/SleepBG"));
    runSeconds(3.1);
    EXPECT_TRUE(shown("Canvas/MainUI/SleepBG")) << "the night comes back";
    EXPECT_EQ(cat().CatStateAnima, 1) << "still in bed";
}

struct WakeCase {
    int sleep;
    bool stretches;
    double freeAfter;
};

class HouseWake : public HouseSleep, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(HouseWake, WakingStretchesOnlyAfterAGoodSleep) {
    const WakeCase& c = GetParam();
    toBed();
    // Well above 20, so the tap wakes the cat instead of being refused; c.sleep replaces the value
    // later.
    root().cat_sleep_value = 60;
    tapVisible(lamp);
    EXPECT_EQ(catState(), "endsleep");
    EXPECT_FALSE(shown("MainGame/AllGameObject/sleep_room/woshi/effect_sleep"));
    // The need that decides on the stretch is read between 7.8 and 8.2 seconds after the tap, so
    // it is set just before that and the state is checked just after.
    runSeconds(7.8);
    root().cat_sleep_value = c.sleep;  // what the night left
    runSeconds(0.4);
    EXPECT_EQ(catState() == "Action52", c.stretches);
    // With freeAfter at 15.0 this runs 6.6 seconds, to 14.8 after the tap, when the cat is still
    // busy; the 0.4 below ends at 15.2, when it must be free.
    runSeconds(c.freeAfter - 8.2 - 0.2);
    EXPECT_EQ(cat().CatStateAnima, c.stretches ? 1 : 0);
    runSeconds(0.4);
    EXPECT_EQ(cat().CatStateAnima, 0);
    EXPECT_FLOAT_EQ(catTransform().localScale().x, 1.4f) << "out of bed";
}

INSTANTIATE_TEST_SUITE_P(Needs, HouseWake,
                         ::testing::Values(WakeCase{49, false, 8.2}, WakeCase{50, true, 15.0}));

TEST_F(HouseSleep, AFullyRestedCatOnlyDimsTheLightAndRefuses) {
    seedCat(80);
    store().setInt("cat1_state_sleep", 100);
    loadHouse();
    root().GoToSleepRoom();
    runFrames(2);
    tapVisible(lamp);
    EXPECT_EQ(cat().CatStateAnima, 0);
    EXPECT_TRUE(shown("Canvas/MainUI/SleepBG"));
    runSeconds(0.6);
    EXPECT_FALSE(shown("Canvas/MainUI/SleepBG"));
    EXPECT_EQ(catState(), "nottoeat");
}

TEST_F(HouseSleep, ALampTapAt99StillPutsTheCatToBed) {
    seedCat(80);
    // One point short of the 100 at which the previous test sees the cat refuse.
    store().setInt("cat1_state_sleep", 99);
    loadHouse();
    root().GoToSleepRoom();
    runFrames(2);
    tapVisible(lamp);
    EXPECT_EQ(cat().CatStateAnima, 1);
    runFrames(2);
    EXPECT_EQ(catState(), "jumpbed");
    EXPECT_EQ(root().cur_state, 2) << "the sleeping rates";
}

TEST_F(HouseSleep, AtTwentyTheLampWakesTheCat) {
    toBed();
    root().cat_sleep_value = 20;
    tapVisible(lamp);
    EXPECT_EQ(catState(), "endsleep");
    EXPECT_FALSE(shown("Canvas/Hint"));
    EXPECT_FALSE(shown("Canvas/MainUI/SleepBG")) << "the lights come on";
    runSeconds(8.2);
    EXPECT_EQ(cat().CatStateAnima, 0);
    EXPECT_EQ(root().cur_state, 1) << "the daytime rates again";
}

TEST_F(HouseSleep, AFullNeedWakesTheCatByItself) {
    toBed(90);
    // Looks once a second, so it can stop up to a second into endsleep. The 8.2 and 7 seconds
    // below then end 15.2 to 16.2 seconds into waking, past the 15 that waking with a stretch
    // takes.
    for (int s = 0; s < 120 && catState() != "endsleep"; ++s) runSeconds(1);
    EXPECT_EQ(catState(), "endsleep");
    EXPECT_EQ(root().cat_sleep_value, 100);
    runSeconds(8.2);
    EXPECT_EQ(catState(), "Action52") << "a good sleep ends with a stretch";
    runSeconds(7);
    EXPECT_EQ(cat().CatStateAnima, 0);
}

// The energy potion calls WakeUp on a sleeping cat: out of bed a second sooner.
TEST_F(HouseSleep, ThePotionsWakeUpGetsTheCatOutOfBed) {
    toBed();
    root().cat_sleep_value = 30;
    cat().WakeUp();
    EXPECT_EQ(catState(), "endsleep");
    EXPECT_FALSE(shown("MainGame/AllGameObject/sleep_room/woshi/effect_sleep"));
    runSeconds(4.9);
    // The scale tells bed from floor: 1.2 in bed, 1.4 out of it. Readings at 4.9 and 5.1 seconds
    // place the change near 5.
    EXPECT_FLOAT_EQ(catTransform().localScale().x, 1.2f) << "still in bed";
    runSeconds(0.2);
    EXPECT_FLOAT_EQ(catTransform().localScale().x, 1.4f);
    runSeconds(3.0);
    EXPECT_EQ(cat().CatStateAnima, 0);
}

TEST_F(HouseSleep, TheBedGamesTakeTurns) {
    seedCat(80);
    loadHouse();
    root().GoToSleepRoom();
    runFrames(2);
    const std::string bed = "MainGame/AllGameObject/sleep_room/woshi/woshi_chuang";
    for (const char* game : {"Action75", "Action76", "Action75"}) {
        tapVisible(bed);
        EXPECT_EQ(cat().CatStateAnima, 103);
        EXPECT_EQ(catState(), game);
        tapVisible(bed);  // busy: the second tap waits for the end
        EXPECT_EQ(catState(), game);
        // The code has to be back at 0 before the next tap can start the other game; the frame
        // limit keeps a stuck game from hanging the test.
        for (int f = 0; f < 600 && cat().CatStateAnima != 0; ++f) runFrames(1);
        ASSERT_EQ(cat().CatStateAnima, 0);
    }
    root().setShit(19);
    tapVisible(bed);
    EXPECT_EQ(cat().CatStateAnima, 0) << "too urgent for games";
}

}  // namespace
