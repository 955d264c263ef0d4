// The house tick on the real scene: decay over simulated minutes, rate
// changes, the tutorial branch, the early end on a level-up frame, the offline
// stamp and the daily task redraw.
#include <cmath>

#include "house_fixture.h"
#include "platform/input/input.h"

namespace {

using pawhouse::Res;

class SpineTick : public HouseFixture {};

TEST_F(SpineTick, NeedsFallAtTheConfiguredNormalRates) {
    seedCat(80);
    loadHouse();
    const pawhouse::StateInfo& row = Res::StateInfos[1];
    runSeconds(601);
    // One point every 60 / rate seconds: ten minutes take floor(rate * 10) points.
    auto fallen = [](float rate) { return static_cast<int>(std::floor(rate * 10.0f + 1e-4f)); };
    EXPECT_EQ(root().cat_play_value, 80 - fallen(row.Play));
    EXPECT_EQ(root().cat_eat_value, 80 - fallen(row.Eat));
    EXPECT_EQ(root().cat_bathe_value, 80 - fallen(row.Bathe));
    EXPECT_EQ(root().cat_shit_value, 80 - fallen(row.Shit));
    EXPECT_EQ(root().cat_sleep_value, 80 - fallen(row.Sleep));
    EXPECT_EQ(store().getInt("cat1_state_eat"), root().cat_eat_value);
    EXPECT_EQ(root().cat_exp, 0) << "decay earns nothing";
}

TEST_F(SpineTick, RateSignAndSizeSetTheStep) {
    seedCat(50);
    loadHouse();
    root().del_play = 2.0f;   // down one point every 30 s
    root().del_eat = -3.0f;   // up one point every 20 s
    root().del_bathe = 0.0f;  // never
    root().del_shit = root().del_sleep = 0.0f;
    root().del_play_time = root().del_eat_time = root().del_bathe_time = 1.0f;

    runSeconds(29.9);
    EXPECT_EQ(root().cat_play_value, 50);
    EXPECT_EQ(root().cat_eat_value, 51);
    runSeconds(31);
    EXPECT_EQ(root().cat_play_value, 48);
    EXPECT_EQ(root().cat_eat_value, 53);
    EXPECT_EQ(root().cat_bathe_value, 50);
    EXPECT_EQ(root().cat_exp, 3) << "a rise by decay earns experience like any rise";
}

TEST_F(SpineTick, CatrestRestartsEveryAccumulatorUnderTheNewRates) {
    seedCat(50);
    loadHouse();
    runSeconds(100);
    EXPECT_LT(root().del_play_time, 1.0f);
    root().catrest(2);
    EXPECT_EQ(root().cur_state, 2);
    EXPECT_FLOAT_EQ(root().del_sleep, Res::StateInfos[2].Sleep);
    for (float t : {root().del_play_time, root().del_eat_time, root().del_bathe_time, root().del_shit_time,
                    root().del_sleep_time})
        EXPECT_FLOAT_EQ(t, 1.0f);

    // The first step under the new rates comes a full interval later.
    const float rate = Res::StateInfos[2].Sleep;
    ASSERT_LT(rate, 0.0f) << "the configuration lets a sleeping cat recover";
    const double interval = 60.0 / std::fabs(rate);
    runSeconds(interval - 0.2);
    EXPECT_EQ(root().cat_sleep_value, 50);
    runSeconds(0.4);
    EXPECT_EQ(root().cat_sleep_value, 51);
}

TEST_F(SpineTick, TutorialBranchStopsDecayAndTimers) {
    seedCat(50, /*step=*/5);
    loadHouse();
    const float tasks = root().timetasks;
    runSeconds(200);
    EXPECT_EQ(root().cat_play_value, 50);
    EXPECT_EQ(root().cat_eat_value, 50);
    EXPECT_FALSE(store().hasKey("cat1_offline_time"));
    EXPECT_FLOAT_EQ(root().timetasks, tasks);
}

TEST_F(SpineTick, LevelUpFrameEndsTheTickEarly) {
    seedCat(50);
    loadHouse();
    runSeconds(1);
    root().del_play_time = 0.0f;     // a decay step is due this frame
    root().show_eat_text = false;    // the eat label would start to fade
    root().value_change(50, 60, 2);  // and the increase would count down
    root().LevelUpAnima = true;
    const float label = alpha("Canvas/MainUI/eat/value");
    runFrames(1);

    EXPECT_FALSE(root().LevelUpAnima);
    EXPECT_EQ(cat().CatStateAnima, 103);
    EXPECT_TRUE(anima().isplaying("Action41"));
    EXPECT_EQ(root().cat_play_value, 50) << "no decay on the celebration frame";
    EXPECT_FLOAT_EQ(root().changeintime, 1.0f) << "no animated increase";
    EXPECT_FLOAT_EQ(alpha("Canvas/MainUI/eat/value"), label) << "no fades";

    runFrames(1);
    EXPECT_EQ(root().cat_play_value, 49) << "the next frame goes on";
    EXPECT_LT(alpha("Canvas/MainUI/eat/value"), label);
}

TEST_F(SpineTick, StampIsWrittenEveryMinuteOnceTheTutorialIsOver) {
    // Steps 18 to 20: no offline progress, and the first tick writes the stamp.
    seedCat(50, /*step=*/19);
    store().setInt("cat1_offline_time", nowStamp() - 3600);
    loadHouse();
    EXPECT_EQ(root().cat_eat_value, 50) << "no offline progress at step 19";
    runFrames(1);
    EXPECT_EQ(store().getInt("cat1_offline_time"), nowStamp());
    const int first = nowStamp();
    runSeconds(59);
    EXPECT_EQ(store().getInt("cat1_offline_time"), first);
    runSeconds(2);
    EXPECT_GE(store().getInt("cat1_offline_time"), first + 60);
}

TEST_F(SpineTick, DailyTasksAreRedrawnAtFourInTheMorning) {
    seedCat(80);
    world().clock().setLocal(*pw::LocalDateTime::parse("2026-05-04T03:59:30"));
    loadHouse();
    EXPECT_NEAR(root().timetasks, 30.0f, 0.5f);
    EXPECT_EQ(store().getInt("cat1_task_time"), nowStamp()) << "a first list is drawn at once";
    runSeconds(32);
    EXPECT_NEAR(store().getInt("cat1_task_time"), nowStamp() - 2, 1);
    EXPECT_NEAR(root().timetasks, 86400.0f - 2.0f, 1.0f) << "the next redraw is at the next 04:00";
}

// Nine hours ahead a float holds no frame's share of the countdown: a minute
// of frames must still take a minute off it, or 19:00 redraws at 03:47.
TEST_F(SpineTick, TheTaskCountdownLosesNoTimeHoursAhead) {
    seedCat(80);
    world().clock().setLocal(*pw::LocalDateTime::parse("2026-05-04T19:00:00"));
    loadHouse();
    const float start = root().timetasks;
    ASSERT_NEAR(start, 9 * 3600.0f, 1.0f);
    runSeconds(60);
    EXPECT_NEAR(root().timetasks, start - 60.0f, 1.0f);
}

TEST_F(SpineTick, CollectedBannerFadesInQuicklyAndOutSlowly) {
    seedCat(80);
    loadHouse();
    root().IsGotItemFinish = true;
    runSeconds(0.2);
    EXPECT_NEAR(alpha("Canvas/GotShow"), 0.6f, 0.03f);
    runSeconds(0.2);
    EXPECT_FLOAT_EQ(alpha("Canvas/GotShow"), 1.0f);
    root().IsGotItemFinish = false;
    runSeconds(0.5);
    EXPECT_NEAR(alpha("Canvas/GotShow"), 0.5f, 0.03f);
    // The tutorial's tick keeps the fades going.
    store().setInt("cat1_newplay_step", 3);
    runSeconds(0.6);
    EXPECT_NEAR(alpha("Canvas/GotShow"), 0.0f, 1e-4f);
}

TEST_F(SpineTick, RatingPromptWaitsForAFreeCatInTheHouse) {
    seedCat(80);
    loadHouse();
    root().ratetime = 0.01f;
    cat().CatStateAnima = 1;
    runFrames(3);
    EXPECT_EQ(root().FinishRateShow, 1) << "due, but the cat is busy";
    cat().CatStateAnima = 0;
    root().MainGameObject->setActive(false);  // a full-screen panel is open
    runFrames(3);
    EXPECT_EQ(root().FinishRateShow, 1) << "due, but the house is hidden";
    root().MainGameObject->setActive(true);
    runFrames(1);
    EXPECT_EQ(root().FinishRateShow, 0) << "shown";
}

TEST_F(SpineTick, BackKeyClosesTheMiniGameChooserOrAsksToLeave) {
    seedCat(80);
    loadHouse();
    auto& input = world().service<pw::Input>();
    root().ManagerUI(12);
    ASSERT_TRUE(shown("Canvas/LittleGame"));
    const int before = audio().gameSoundCount;
    input.queueKey("back", true);
    input.queueKey("back", false);
    runFrames(1);
    EXPECT_FALSE(shown("Canvas/LittleGame"));
    // The key's click (70), then the shared close's own sound (11).
    EXPECT_EQ(audio().gameSoundCount, before + 2);
    EXPECT_EQ(audio().lastGameSound, 11);
    EXPECT_EQ(audio().lastMusic, 0);

    // During the tutorial the back key does nothing.
    store().setInt("cat1_newplay_step", 10);
    root().ManagerUI(12);
    const int sounds = audio().gameSoundCount;
    input.queueKey("back", true);
    input.queueKey("back", false);
    runFrames(1);
    EXPECT_TRUE(shown("Canvas/LittleGame"));
    EXPECT_EQ(audio().gameSoundCount, sounds);
}

}  // namespace
