// Time away: offline progress at start-up (row 4) and pause progress (the
// current row), in whole minutes with halves to even.
#include <cmath>

#include "house_fixture.h"

namespace {

using pawhouse::Res;

// Compares the needs after time away with the rates in the state table. Time with the house closed
// is measured from the stored stamp when the house loads and charged with row 4; a pause is
// measured between the two pause messages and charged with the row in force. charge() gives the
// expected fall from a rate and a number of minutes. The fixture's clock is moved by hand, so
// hours or years pass at once.
class SpineOffline : public HouseFixture {
protected:
    // Rounds the product to the nearest whole point with halves to even: 2.5 gives 2 and 3.5 gives
    // 4. A negative rate or time gives a negative charge, which is a rise once subtracted.
    static int charge(float rate, float minutes) { return static_cast<int>(std::nearbyint(rate * minutes)); }
};

TEST_F(SpineOffline, TimeClosedIsChargedAtStartUpWithTheOfflineRates) {
    seedCat(80);
    store().setInt("cat1_offline_time", nowStamp() - 95 * 60);
    loadHouse();
    const pawhouse::StateInfo& row = Res::StateInfos[4];
    EXPECT_EQ(root().cat_play_value, 80 - charge(row.Play, 95));
    EXPECT_EQ(root().cat_eat_value, 80 - charge(row.Eat, 95));
    EXPECT_EQ(root().cat_bathe_value, 80 - charge(row.Bathe, 95));
    EXPECT_EQ(root().cat_shit_value, 80 - charge(row.Shit, 95));
    EXPECT_EQ(root().cat_sleep_value, 80 - charge(row.Sleep, 95));
    // Keeps the checks above from passing on a table row whose rates are all zero.
    EXPECT_LT(root().cat_eat_value, 80);
    EXPECT_EQ(store().getInt("cat1_state_eat"), root().cat_eat_value);
    EXPECT_EQ(store().getInt("cat1_offline_time"), nowStamp()) << "the stamp moves on";
    EXPECT_FLOAT_EQ(root().del_offline_time, 60.0f);
}

TEST_F(SpineOffline, AVeryLongAbsenceEmptiesTheNeedsWithoutUnderflow) {
    seedCat(80);
    // That is 288000 minutes, far more than any need can lose, so the values must stop at 0.
    store().setInt("cat1_offline_time", nowStamp() - 200 * 24 * 3600);
    loadHouse();
    EXPECT_EQ(root().cat_play_value, 0);
    EXPECT_EQ(root().cat_eat_value, 0);
    EXPECT_EQ(sprite("Canvas/MainUI/eat/bg"), "State/red");
}

TEST_F(SpineOffline, NoStampChargesNothingAndWritesOne) {
    seedCat(80);
    loadHouse();
    EXPECT_EQ(root().cat_eat_value, 80);
    EXPECT_EQ(store().getInt("cat1_offline_time"), nowStamp());
}

TEST_F(SpineOffline, AClockPutBackRaisesTheNeedsAndEarnsExperience) {
    seedCat(50);
    // A stamp 30 minutes ahead gives minus 30 minutes away, so the charge turns round and lifts
    // the needs.
    store().setInt("cat1_offline_time", nowStamp() + 30 * 60);
    loadHouse();
    const pawhouse::StateInfo& row = Res::StateInfos[4];
    const int rises[] = {charge(row.Play, 30), charge(row.Eat, 30), charge(row.Bathe, 30),
                         charge(row.Shit, 30), charge(row.Sleep, 30)};
    EXPECT_EQ(root().cat_play_value, 50 + rises[0]);
    EXPECT_EQ(root().cat_eat_value, 50 + rises[1]);
    // The sum is exact only while no need reaches 100, since points beyond the cap earn nothing;
    // starting at 50 leaves the room.
    EXPECT_EQ(root().cat_exp, rises[0] + rises[1] + rises[2] + rises[3] + rises[4]);
}

TEST_F(SpineOffline, PauseIsChargedInWholeMinutesHalvesToEven) {
    // Asleep, the sleep need rises at row 2's rate: whole minutes show plainly.
    struct Case {
        double seconds;
        // The minutes are rounded before the rate is applied: 89 s is 1.48 and gives 1, 90 s is
        // 1.5 and gives 2, 150 s is 2.5 and also gives 2, 210 s is 3.5 and gives 4.
        float minutes;
    } cases[] = {{89, 1}, {90, 2}, {150, 2}, {210, 4}, {20, 0}, {-150, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        TearDown();
        SetUp();
        seedCat(40);
        loadHouse();
        // Puts row 2 in force before the pause, so the resume charges with its rates.
        root().catrest(2);
        world().sendApplicationPause(true);
        advanceClock(c.seconds);
        world().sendApplicationPause(false);
        const float sleepRate = Res::StateInfos[2].Sleep;
        EXPECT_EQ(root().cat_sleep_value, 40 - charge(sleepRate, c.minutes));
        EXPECT_EQ(root().cat_eat_value, 40 - charge(Res::StateInfos[2].Eat, c.minutes));
    }
}

TEST_F(SpineOffline, APauseOfThousandsOfYearsFillsSleepAndEmptiesTheRest) {
    // A device clock set far ahead: the charge is far beyond what an int holds.
    seedCat(40);
    loadHouse();
    root().catrest(2);
    world().sendApplicationPause(true);
    // About 3.7 billion minutes, beyond the 2.1 billion a 32-bit int can hold. The factor 7000.0
    // keeps the product itself in double.
    advanceClock(7000.0 * 365 * 24 * 3600);
    world().sendApplicationPause(false);
    // The negative rate is what makes sleep rise to 100 while eating falls to 0.
    ASSERT_LT(Res::StateInfos[2].Sleep, 0.0f);
    EXPECT_EQ(root().cat_sleep_value, 100);
    EXPECT_EQ(root().cat_eat_value, 0);
    EXPECT_GT(root().cat_exp, 0);
}

TEST_F(SpineOffline, AResumeWithoutAPauseChargesNothing) {
    seedCat(40);
    loadHouse();
    advanceClock(3600);
    // The hour that has passed must not count, because no pause marked its beginning.
    world().sendApplicationPause(false);  // as an app gets when it starts
    EXPECT_TRUE(root().IsOnLoading);
    EXPECT_EQ(root().cat_eat_value, 40);

    // A real pause after it is charged with the normal rates.
    world().sendApplicationPause(true);
    advanceClock(60 * 60);
    world().sendApplicationPause(false);
    EXPECT_EQ(root().cat_eat_value, 40 - charge(Res::StateInfos[1].Eat, 60));
    EXPECT_EQ(store().getInt("cat1_offline_time"), nowStamp())
        << "a crash now would not charge the pause again";

    // A second resume with no pause in between charges nothing more.
    const int eat = root().cat_eat_value;
    // The first resume used up the pause, so this hour has no beginning to be measured from.
    advanceClock(3600);
    world().sendApplicationPause(false);
    EXPECT_EQ(root().cat_eat_value, eat);
}

TEST_F(SpineOffline, ThePauseDuringTheTutorialIsFree) {
    // At step 20 a pause still counts as part of the tutorial, so three hours away cost nothing.
    seedCat(40, /*step=*/20);
    loadHouse();
    world().sendApplicationPause(true);
    advanceClock(3 * 3600);
    world().sendApplicationPause(false);
    EXPECT_EQ(root().cat_eat_value, 40);
    EXPECT_EQ(root().cat_play_value, 40);
}

}  // namespace
