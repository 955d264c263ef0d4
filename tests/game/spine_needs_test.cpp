// Needs and bars on the real house: setters, the bar colours, the want rule,
// the animated increase and the label fades.
#include "house_fixture.h"

namespace {

// Checks the five needs of a loaded house and what follows from them: saved values, bars,
// experience, the cat's want and the panels. The setters clamp, save, draw and reward a rise, and
// value_change climbs to its target through repeated small rises. The want, the animated increase
// and the label fades advance with the frames, so those tests run time before they look. Some
// tests write the need fields directly to set up a state without the setters' effects.
class SpineNeeds : public HouseFixture {};

TEST_F(SpineNeeds, SettersClampSaveDrawAndRewardRises) {
    seedCat(90);
    loadHouse();

    root().setPlay(130);
    // The need rises from 90 to the cap of 100, so 10 points of experience are earned and not the
    // 40 asked for.
    EXPECT_EQ(root().cat_play_value, 100);
    EXPECT_EQ(store().getInt("cat1_state_play"), 100);
    EXPECT_EQ(root().cat_exp, 10);
    EXPECT_FLOAT_EQ(fill("Canvas/MainUI/play/play2"), 1.0f);
    EXPECT_EQ(text("Canvas/MainUI/play/value"), "100%");

    root().setEat(-5);
    EXPECT_EQ(root().cat_eat_value, 0);
    EXPECT_EQ(store().getInt("cat1_state_eat"), 0);
    EXPECT_EQ(root().cat_exp, 10) << "a fall earns nothing";
    EXPECT_FLOAT_EQ(fill("Canvas/MainUI/eat/eat2"), 0.0f);
    EXPECT_EQ(text("Canvas/MainUI/eat/value"), "0%");
    EXPECT_EQ(sprite("Canvas/MainUI/eat/bg"), "State/red");

    // The bath gauge in the bathroom follows the bath need.
    root().setBathe(40);
    EXPECT_FLOAT_EQ(fill("Canvas/batheroom/bathe/fill"), 0.4f);
    EXPECT_EQ(text("Canvas/batheroom/Value"), "40%");
    EXPECT_TRUE(cat().isDirty());
    // The values 40 and 60 lie on either side of the point where the cat counts as dirty.
    root().setBathe(60);
    EXPECT_FALSE(cat().isDirty());
}

TEST_F(SpineNeeds, PotionMarksFollowTheSleepNeed) {
    seedCat(80);
    loadHouse();
    struct Case {
        int sleep;
        // The marks show below 50 only, so 49 and 50 test the edge. Shown and hidden cases
        // alternate, so a mark left as it was would fail.
        bool marks;
    } cases[] = {{49, true}, {50, false}, {0, true}, {100, false}};
    for (const Case& c : cases) {
        root().setSleep(c.sleep);
        EXPECT_EQ(find("Canvas/sleeproom/potion1")->activeSelf(), c.marks) << "sleep " << c.sleep;
        EXPECT_EQ(find("Canvas/livingroom/potion1")->activeSelf(), c.marks) << "sleep " << c.sleep;
    }
}

TEST_F(SpineNeeds, BarTurnsRedBelowTwentyAndWhiteOnlyAboveFifty) {
    seedCat(60);
    loadHouse();
    const std::string bg = "Canvas/MainUI/shit/bg";
    // The order matters because the colour depends on where the value came from: 30 is white on
    // the way down from 60 but red on the way up from 19, until 51 turns it white again.
    struct Step {
        int value;
        const char* sprite;
    } steps[] = {{30, "State/white"}, {20, "State/white"}, {19, "State/red"},   {30, "State/red"},
                 {50, "State/red"},   {51, "State/white"}, {30, "State/white"}, {10, "State/red"}};
    for (const Step& s : steps) {
        root().setShit(s.value);
        EXPECT_EQ(sprite(bg), s.sprite) << "after setting " << s.value;
    }
}

TEST_F(SpineNeeds, WantRuleTakesTheFirstUrgentNeedInItsOrder) {
    seedCat(80);
    loadHouse();
    struct Case {
        // The columns are not in order of urgency; the want number is, from 1 for the toilet to 5
        // for play.
        int play, eat, shit, bathe, sleep, want;
    } cases[] = {
        {80, 10, 10, 80, 80, 1},  // toilet before eat
        {10, 10, 80, 10, 10, 2},  // bath before eat, sleep, play
        {10, 10, 80, 80, 10, 3},  // eat before sleep and play
        {10, 80, 80, 80, 19, 4},  // sleep before play
        {19, 80, 80, 80, 80, 5},  // play last
        {20, 20, 20, 20, 20, 0},  // nothing at 20 or more
    };
    for (const Case& c : cases) {
        // Written straight to the fields, so no experience, saving or drawing gets in the way. The
        // frame that follows works out the want, and the last row shows that it falls back to 0.
        root().cat_play_value = c.play;
        root().cat_eat_value = c.eat;
        root().cat_shit_value = c.shit;
        root().cat_bathe_value = c.bathe;
        root().cat_sleep_value = c.sleep;
        runFrames(1);
        EXPECT_EQ(root().cat_want_state, c.want);
        EXPECT_EQ(anima().special_state, c.want) << "the cat shows the want";
    }
}

TEST_F(SpineNeeds, AnimatedIncreaseClimbsOnePointPerFortiethOfASecond) {
    seedCat(60);
    loadHouse();
    // Type 1 is play and type 2 is eat. Twenty points at a fortieth of a second each take 0.5 s,
    // so the check at that moment allows one point either way.
    root().value_change(60, 80, 1);
    root().value_change(60, 100, 2);  // ignored while the first runs
    runSeconds(0.5);
    EXPECT_NEAR(root().cat_play_value, 80, 1);
    runSeconds(0.1);
    EXPECT_EQ(root().cat_play_value, 80);
    EXPECT_EQ(root().cat_eat_value, 60);
    EXPECT_EQ(root().changevaluetype, 0) << "the increase has ended";
    EXPECT_EQ(store().getInt("cat1_state_play"), 80);
    EXPECT_EQ(root().cat_exp, 20);

    // A target beyond 100 runs on while the setter holds the need at 100.
    root().setPlay(95);
    root().value_change(95, 110, 1);
    // The climb from 95 to 110 takes 15 / 40 = 0.375 s, so it is still running at 0.2 s, with the
    // need already held at 100, and over at 0.5 s.
    runSeconds(0.2);
    EXPECT_EQ(root().cat_play_value, 100);
    EXPECT_NE(root().changevaluetype, 0);
    runSeconds(0.3);
    EXPECT_EQ(root().changevaluetype, 0);
    EXPECT_EQ(root().cat_exp, 40) << "only the points the need really rose count";

    // The litter box fills the toilet need up to 100.
    root().setShit(40);
    root().GoToShit();
    runSeconds(2);
    EXPECT_EQ(root().cat_shit_value, 100);
}

TEST_F(SpineNeeds, ValueLabelsShowAtStartAndOnRisesThenFade) {
    seedCat(60);
    loadHouse();
    runSeconds(1);
    EXPECT_FLOAT_EQ(alpha("Canvas/MainUI/eat/value"), 1.0f) << "labels show for the first seconds";
    runSeconds(5);
    EXPECT_NEAR(alpha("Canvas/MainUI/eat/value"), 0.0f, 1e-4f) << "then fade out";

    root().setEat(70);
    // The label climbs from 0 by about 1 a second, so half a second gives 0.5.
    runSeconds(0.5);
    EXPECT_NEAR(alpha("Canvas/MainUI/eat/value"), 0.5f, 0.02f);
    EXPECT_NEAR(alpha("Canvas/MainUI/play/value"), 0.0f, 1e-4f) << "only the risen need's label";
    runSeconds(4.5);
    EXPECT_LT(alpha("Canvas/MainUI/eat/value"), 0.6f) << "falling again four seconds after the rise";
    runSeconds(1);
    EXPECT_NEAR(alpha("Canvas/MainUI/eat/value"), 0.0f, 1e-4f);
}

TEST_F(SpineNeeds, BarButtonsOpenTheRoomAndWaitForABusyCat) {
    seedCat(80);
    loadHouse();
    click("Canvas/MainUI/eat");
    EXPECT_EQ(root().roomid, 1);
    EXPECT_TRUE(find("Canvas/MainUI/eat/select")->activeSelf());
    EXPECT_FALSE(find("Canvas/MainUI/play/select")->activeSelf());
    EXPECT_EQ(audio().lastGameSound, 70);

    cat().CatStateAnima = 1;
    // The same click is refused while CatStateAnima is 1 and accepted at 0, so the cat's state
    // alone decides.
    click("Canvas/MainUI/sleep");
    EXPECT_EQ(root().roomid, 1) << "a busy cat is not taken away";
    cat().CatStateAnima = 0;
    click("Canvas/MainUI/sleep");
    EXPECT_EQ(root().roomid, 2);
    EXPECT_TRUE(find("Canvas/MainUI/sleep/select")->activeSelf());
}

TEST_F(SpineNeeds, ManagerUiShowsOnePanelAndOnlyTheMainViewForABusyCat) {
    seedCat(80);
    loadHouse();
    root().ManagerUI(7);
    EXPECT_TRUE(shown("Canvas/Shopping"));
    // Opening the task panel also closes the shop, with no separate call to hide it.
    root().ManagerUI(5);
    EXPECT_TRUE(shown("Canvas/Task"));
    EXPECT_FALSE(shown("Canvas/Shopping"));
    EXPECT_TRUE(shown("Canvas/MainUI")) << "panels 0 and 1 are never hidden by it";

    cat().CatStateAnima = 103;
    root().ManagerUI(11);
    EXPECT_FALSE(shown("Canvas/SignReward"));
    EXPECT_TRUE(shown("Canvas/Task")) << "a refused request changes nothing";
    // Panel 0 is let through even in state 103, and it closes the task panel on the way.
    root().ManagerUI(0);
    EXPECT_FALSE(shown("Canvas/Task"));
    EXPECT_TRUE(shown("Canvas/MainUI"));
}

}  // namespace
