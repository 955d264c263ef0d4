// The daily tasks on the real house: drawing at 04:00, counting the care
// actions, sorting, collecting, and the go buttons.
#include <string>
#include <vector>

#include "data/language.h"
#include "data/saved_keys.h"
#include "economy/task_item.h"
#include "house_fixture.h"

namespace {

using pawhouse::TaskItem;
namespace keys = pawhouse::keys;

// Writes a saved task list into the store, loads the house at a chosen time and checks what
// happens to the six rows. Task ids and rewards are saved by slot, while states and counts are
// saved by kind, and the rows on the panel are sorted by state. Loading either restores the list
// or draws a new one, depending on the saved draw time and the clock, so both are set before
// loadHouse. Care actions then raise a kind's count, a full count makes its row collectable, and
// collecting pays the saved reward.
class EconomyTasks : public HouseFixture {
protected:
    EnglishInterface english_;

    // A saved list drawn at `drawn`: task ids by slot, each kind's state and count.
    void seedTasks(const std::string& drawn, std::vector<int> ids = {0, 6, 12, 18, 24, 30},
                   std::vector<int> states = {0, 0, 0, 0, 0, 0},
                   std::vector<int> counts = {0, 0, 0, 0, 0, 0}) {
        store().setInt(keys::TaskTime, pawhouse::GameRoot::DateTimeToStamp(*pw::LocalDateTime::parse(drawn)));
        for (int s = 0; s < 6; ++s) {
            store().setInt(keys::taskId(s), ids[s]);
            // Slot 0 gets 25 and slot 5 gets 30, so a paid amount tells which slot it came from.
            store().setInt(keys::taskReward(s), 25 + s);
            // Slots run from 0 to 5 and kinds from 1 to 6, hence s + 1. State 0 is in progress, 1
            // is collectable and 2 is collected.
            store().setInt(keys::taskFinishCount(s + 1), states[s]);
            store().setInt(keys::taskTypeCount(s + 1), counts[s]);
        }
    }
    // Only moves the clock; the list reacts to it at the following load or while time runs.
    void startAt(const std::string& local) { world().clock().setLocal(*pw::LocalDateTime::parse(local)); }

    // Rows are looked up by their present place, which changes with sorting, so fetch the row
    // again after anything that may reorder the list.
    TaskItem& row(int i) { return *root().cur_tasks.at(i)->getComponent<TaskItem>(); }
    std::string rowPath(int i) {
        return "Canvas/Task/Scroll View/Viewport/Content/task_item_[" + std::to_string(i) + "]";
    }
    std::vector<int> kindsShown() {
        std::vector<int> kinds;
        for (int i = 0; i < 6; ++i) kinds.push_back(row(i).task_type);
        return kinds;
    }
    // Shown by its own flag (the panel itself may be closed).
    bool on(const std::string& path) { return find(path) && find(path)->activeSelf(); }
    // True when the saved list was replaced by a fresh draw.
    bool freshlyDrawn() {
        // A new draw may give slot 0 a reward of 25 by chance, so the count of kind 6 is checked
        // too. Seed that count above zero, or a restored list looks newly drawn.
        return store().getInt(keys::taskReward(0)) != 25 || store().getInt(keys::taskTypeCount(6)) == 0;
    }
};

// The time of the saved draw, the time of the start, and whether that start must replace the list.
struct Boundary {
    const char* drawn;
    const char* start;
    bool draws;
};

TEST_F(EconomyTasks, TheListIsDrawnOnlyOnceTodaysFourOClockHasPassedSinceTheLastDraw) {
    // Only today's 04:00 counts. The fourth case shows it: the list is almost two days old, but at
    // 03:30 today's hour has not come, so it stays. In the last case a draw at exactly 04:00
    // already belongs to the new day.
    for (const Boundary& c : {Boundary{"2026-05-03T10:00:00", "2026-05-04T05:00:00", true},
                              Boundary{"2026-05-03T10:00:00", "2026-05-04T03:00:00", false},
                              Boundary{"2026-05-04T04:30:00", "2026-05-04T23:00:00", false},
                              Boundary{"2026-05-02T10:00:00", "2026-05-04T03:30:00", false},
                              Boundary{"2026-05-04T04:00:00", "2026-05-04T09:00:00", false}}) {
        SCOPED_TRACE(std::string(c.drawn) + " -> " + c.start);
        // Each case builds its own house, so the fixture's steps are called by hand inside the
        // loop.
        SetUp();
        seedCat(80);
        seedTasks(c.drawn, {0, 6, 12, 18, 24, 30}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 4});
        startAt(c.start);
        loadHouse();
        ASSERT_EQ(root().cur_tasks.size(), 6u);
        EXPECT_EQ(freshlyDrawn(), c.draws);
        // The saved time moves to the present only with a new draw; a restored list keeps its old
        // one.
        EXPECT_EQ(store().getInt(keys::TaskTime) == nowStamp(), c.draws);
        TearDown();
    }
}

TEST_F(EconomyTasks, ARestoredListBeforeFourIsRedrawnByTheRunningCountdown) {
    seedCat(80);
    seedTasks("2026-05-03T10:00:00", {0, 6, 12, 18, 24, 30}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 4});
    startAt("2026-05-04T03:59:00");
    loadHouse();
    EXPECT_FALSE(freshlyDrawn());
    // Runs from 03:59:00 to 04:00:02, just past the hour, with no restart.
    runSeconds(62);
    EXPECT_TRUE(freshlyDrawn());
    EXPECT_EQ(store().getInt(keys::taskTypeCount(6)), 0);
    ASSERT_EQ(root().cur_tasks.size(), 6u);
    EXPECT_EQ(find("Canvas/Task/Scroll View/Viewport/Content")->childCount(), 6u) << "the old rows are gone";
    EXPECT_EQ(kindsShown(), (std::vector<int>{1, 2, 3, 4, 5, 6})) << "a fresh list is in slot order";
}

TEST_F(EconomyTasks, AFreshDrawTakesOneTaskOfEachKindForTheLevelAndItsRewardRow) {
    struct Case {
        int level, low, high;
    };
    // Levels 19 and 20 stand on both sides of a step in the rewards: at most 80 gold below it, at
    // least 80 from it on.
    for (Case c : {Case{5, 20, 40}, Case{19, 40, 80}, Case{20, 80, 150}}) {
        SCOPED_TRACE(c.level);
        SetUp();
        seedCat(80, 50, c.level);
        loadHouse();
        for (int s = 0; s < 6; ++s) {
            const pawhouse::TaskInfo& t = pawhouse::Res::TaskInfos[store().getInt(keys::taskId(s))];
            EXPECT_EQ(t.Type, s + 1);
            EXPECT_LE(t.Minlevel, c.level);
            EXPECT_GE(t.Maxlevel, c.level);
            const int gold = store().getInt(keys::taskReward(s));
            EXPECT_GE(gold, c.low);
            EXPECT_LE(gold, c.high);
            EXPECT_EQ(text(rowPath(s) + "/reward/count"), std::to_string(gold));
        }
        TearDown();
    }
}

TEST_F(EconomyTasks, FeedingCountsUpToTheTaskAndMovesItToTheTop) {
    // Kind 1 is task 0 (three feedings); the pet task already has two strokes.
    seedCat(50);
    seedTasks("2026-05-04T05:00:00", {0, 6, 12, 18, 24, 30}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 2});
    loadHouse();
    // Kind 1 sits in row 0 already; move the pet task first to see the sort.
    store().setInt(keys::taskFinishCount(1), 0);
    std::vector<std::string> counts;
    for (int i = 0; i < 3; ++i) {
        // Each rise of the eating value counts as one feeding.
        root().setEat(root().cat_eat_value + 1);
        TaskItem& feed = row(0);
        ASSERT_EQ(feed.task_type, 1);
        counts.push_back(text(rowPath(0) + "/bar/count"));
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"1/3", "2/3", "3/3"}));
    EXPECT_EQ(store().getInt(keys::taskFinishCount(1)), 1);
    EXPECT_TRUE(row(0).is_complete);
    EXPECT_TRUE(on(rowPath(0) + "/taskgot_btn_e"));
    EXPECT_FALSE(on(rowPath(0) + "/task_btn_e"));
    // A finished task leaves a request to open the panel, which goes back to 0 once the panel has
    // opened.
    EXPECT_EQ(root().FinishTaskShow, 1);
    EXPECT_EQ(audio().lastGameSound, 6);

    root().setEat(root().cat_eat_value + 1);
    EXPECT_EQ(store().getInt(keys::taskTypeCount(1)), 3) << "a finished kind counts no further";

    // Stroking counts on its own row.
    root().countTask(6);
    // The pet task was seeded with two strokes, so one more makes three of five and leaves it in
    // progress.
    EXPECT_EQ(store().getInt(keys::taskTypeCount(6)), 3);
    EXPECT_EQ(text(rowPath(5) + "/bar/count"), "3/5");
}

TEST_F(EconomyTasks, NothingIsCountedDuringTheTutorial) {
    // The second argument, 19, keeps the cat inside the tutorial; the other tests use a later
    // value.
    seedCat(50, 19);
    seedTasks("2026-05-04T05:00:00");
    loadHouse();
    root().countTask(1);
    root().countTask(6);
    EXPECT_EQ(store().getInt(keys::taskTypeCount(1)), 0);
    EXPECT_EQ(store().getInt(keys::taskTypeCount(6)), 0);
}

TEST_F(EconomyTasks, RowsShowCollectableThenInProgressThenCollected) {
    seedCat(80);
    // By kind: 2 and 5 are collectable, 3, 4 and 6 in progress, 1 collected. Rows of equal state
    // stay in kind order, which gives 2, 5, 3, 4, 6, 1.
    seedTasks("2026-05-04T05:00:00", {0, 6, 12, 18, 24, 30}, {2, 1, 0, 0, 1, 0}, {3, 1, 0, 0, 2, 0});
    loadHouse();
    EXPECT_EQ(kindsShown(), (std::vector<int>{2, 5, 3, 4, 6, 1}));
    EXPECT_TRUE(on(rowPath(0) + "/taskgot_btn_e"));
    EXPECT_TRUE(on(rowPath(5) + "/finish_icon"));
    EXPECT_FALSE(on(rowPath(5) + "/taskgot_btn_e"));
}

TEST_F(EconomyTasks, CollectingPaysOnceAndClearsTheReminderWhenAllAreCollected) {
    seedCat(80);
    // Kind 2 is the only one left to collect, so a single click finishes the whole list.
    seedTasks("2026-05-04T05:00:00", {0, 6, 12, 18, 24, 30}, {2, 1, 2, 2, 2, 2}, {3, 1, 1, 1, 2, 5});
    loadHouse();
    EXPECT_TRUE(shown("Canvas/MainUI/cointool/task/point"));
    click("Canvas/MainUI/cointool/task");
    EXPECT_TRUE(shown("Canvas/Task"));
    ASSERT_EQ(row(0).task_type, 2);

    click(rowPath(0) + "/taskgot_btn_e");
    // Kind 2 sits in slot 1, whose seeded reward is 25 + 1.
    EXPECT_EQ(store().getInt(keys::CoinGolds), 26);
    EXPECT_EQ(store().getInt(keys::taskFinishCount(2)), 2);
    EXPECT_EQ(text("Canvas/MainUI/gold/Text"), "26");
    EXPECT_TRUE(root().IsGotItemFinish);
    EXPECT_FALSE(shown("Canvas/MainUI/cointool/task/point"));
    EXPECT_EQ(row(0).task_type, 2) << "all collected: the rows keep their order";
    EXPECT_TRUE(on(rowPath(0) + "/finish_icon"));

    // A row that is not collectable pays nothing and only clicks.
    audio().lastGameSound = 0;
    row(0).GetTaskReward();
    EXPECT_EQ(store().getInt(keys::CoinGolds), 26);
    EXPECT_EQ(audio().lastGameSound, 70);

    click("Canvas/Task/Close");
    runFrames(1);
    EXPECT_FALSE(shown("Canvas/Task"));
    EXPECT_TRUE(shown("MainGame/AllGameObject"));
}

TEST_F(EconomyTasks, GoButtonsTakeThePlayerToTheRoomOrRefuseWithoutAClick) {
    seedCat(80);
    seedTasks("2026-05-04T05:00:00");
    loadHouse();
    root().ShowTask();
    click(rowPath(0) + "/task_btn_e");  // feed
    EXPECT_EQ(root().roomid, 1);
    EXPECT_FALSE(shown("Canvas/Task"));
    EXPECT_EQ(audio().lastGameSound, 70);

    // The feed button has moved the player to another room, so the second half starts again from
    // the living room.
    root().GoToLivingRoom();
    root().cat_sleep_value = 10;
    root().ShowTask();
    // The last click left 70 here; without the reset the check below could not tell a refusal from
    // a click.
    audio().lastGameSound = 0;
    click(rowPath(1) + "/task_btn_e");  // play a game: the tired cat refuses
    EXPECT_EQ(anima().currentState(), "nottoeat");
    EXPECT_NE(audio().lastGameSound, 70);
    EXPECT_FALSE(shown("Canvas/LittleGame"));
}

TEST_F(EconomyTasks, ACompletedTaskOpensThePanelOnceTheCatIsFreeInTheHouse) {
    seedCat(80);
    // Two of three feedings are done, so one more completes the task.
    seedTasks("2026-05-04T05:00:00", {0, 6, 12, 18, 24, 30}, {0, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0});
    store().setInt(keys::RewardsTime, nowStamp());  // no gift box just now
    loadHouse();
    // Marks the cat as busy, which must hold the panel back without losing the request.
    cat().CatStateAnima = 103;
    root().setEat(root().cat_eat_value + 1);
    runFrames(5);
    EXPECT_FALSE(shown("Canvas/Task")) << "waits for a free cat";
    cat().CatStateAnima = 0;
    runSeconds(3);  // the cat lands from its jump first
    EXPECT_TRUE(shown("Canvas/Task")) << anima().currentState();
    EXPECT_EQ(root().FinishTaskShow, 0);
}

}  // namespace
