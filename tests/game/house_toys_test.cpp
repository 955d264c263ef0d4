// The play room's toys as a player uses them: a tile of the toy bar sends the
// cat to its spot, a toy model or a ride plays, and the play need rises by the
// toy's points; the ball is thrown by tapping it and kicked back by the cat.
#include <functional>

#include "cat/cat_around.h"
#include "house_taps.h"
#include "platform/anim/animator.h"

namespace {

// Plays with the toys of the play room from the tap on a tile to the rise of the play need. The
// helpers stock the toys, load the house and open the room; a test then clicks a tile, waits frame
// by frame for the cat to reach its spot, and follows the toy model, the ride or the ball game
// until CatStateAnima is 0 again. The ball helpers build on each other: readyForBall must have
// brought the cat to step 3 before throwAndKick is used. The need is read last, after some extra
// time, and compared with its starting value plus the toy's points.
class HouseToys : public HouseTapFixture {
protected:
    const std::string ballPath = "MainGame/AllGameObject/play_room/youlechang/ball";

    void toPlayRoom(int play = 40, int step = 50) {
        seedCat(80, step);
        store().setInt("cat1_state_play", play);
        // Toy n is item 52 + n, so 53 to 61 stock toys 1 to 9 with two each. This is stored before
        // loadHouse, so the bar is built with these counts.
        for (int item = 53; item <= 61; ++item) store().setInt("cat1_items_" + std::to_string(item), 2);
        loadHouse();
        root().WaitGoToPlayRoom();
        runFrames(2);
    }
    // Tiles are indexed from 0 and toys from 1: toy 1 is toy_item_[0].
    std::string tile(int toyId) {
        return "Canvas/toolbar/plays/Viewport/Content/toy_item_[" + std::to_string(toyId - 1) + "]";
    }
    // Frames until the condition holds; false when it did not within the limit.
    bool runUntil(const std::function<bool()>& done, double limit) {
        // The limit is in seconds at 60 frames each, so 10 allows 600 frames. The condition is
        // tested before a frame runs, so one that already holds costs no time, and once more after
        // the last frame.
        for (long f = 0; f < static_cast<long>(limit * 60); ++f) {
            if (done()) return true;
            runFrames(1);
        }
        return done();
    }
    int code() { return cat().CatStateAnima; }
    pw::GameObject* ballObject() { return find(ballPath); }
    float ballZ() { return ballObject()->transform().position().z; }
    // Taps the ball where the camera shows it.
    void tapBall() {
        const glm::vec2 p = screenPointOf(ballObject()->transform().position());
        // The ball moves, so this makes sure nothing stands in front of it at this moment;
        // otherwise the tap would go to another object and the kick would be missing for the wrong
        // reason.
        ASSERT_EQ(hitAt(p), "ball");
        tapAt(p);
    }
    // Starts the ball game and waits for the cat at its spot, ready for throws.
    void readyForBall() {
        click(tile(1));
        ASSERT_EQ(code(), 1);
        ASSERT_TRUE(runUntil([&] { return cat().CatAnimaStep == 3; }, 10));
        ASSERT_TRUE(shown(ballPath));
    }
    // One throw and the kick that answers it.
    void throwAndKick() {
        // Read before the tap, so the wait below is for the kick that answers this throw and not
        // for an earlier one.
        const int kicks = cat().CatTouchBall;
        tapBall();
        EXPECT_TRUE(cat().play_games);
        ASSERT_TRUE(runUntil([&] { return cat().CatTouchBall == kicks + 1; }, 5)) << "no kick";
    }
};

TEST_F(HouseToys, TheBarHasATileForEveryToyWithItsCount) {
    toPlayRoom();
    for (int toy = 1; toy <= 9; ++toy) EXPECT_EQ(text(tile(toy) + "/count"), "2") << toy;
    EXPECT_EQ(sprite(tile(1) + "/icon"), "Props/prop_53");
    EXPECT_TRUE(shown(tile(9))) << "tiles for every toy, with or without stock";
}

TEST_F(HouseToys, TilesWaitForTheTutorialAndForAFreeCat) {
    // Tutorial step 19 still blocks the tiles: the click neither starts the cat nor takes a toy
    // from stock.
    toPlayRoom(40, 19);
    click(tile(2));
    EXPECT_EQ(code(), 0);
    EXPECT_EQ(store().getInt("cat1_items_54", 0), 2);

    // With the tutorial at 50, the busy code 103 is what is left to stop the second click.
    store().setInt("cat1_newplay_step", 50);
    cat().CatStateAnima = 103;
    click(tile(2));
    EXPECT_EQ(cat().ToyId, 0);
    EXPECT_EQ(store().getInt("cat1_items_54", 0), 2);
}

TEST_F(HouseToys, AToyNeverBoughtShowsNoneAndOpensTheShop) {
    // Does not use toPlayRoom, which would stock every toy; here the item keys must be absent so
    // that the bar writes the 0 itself.
    seedCat(80);
    loadHouse();
    root().WaitGoToPlayRoom();
    runFrames(2);
    EXPECT_EQ(text(tile(3) + "/count"), "0");
    EXPECT_TRUE(store().hasKey("cat1_items_55")) << "written as 0";
    click(tile(3));
    EXPECT_EQ(code(), 0);
    EXPECT_TRUE(shown("Canvas/Shopping"));
    EXPECT_TRUE(root().isfromplayroom);
}

struct ToyCase {
    int toy;
    const char* model;
    const char* state;
    double lasts;  // from the model's start to the cat's freedom
};

class HouseToyModels : public HouseToys, public ::testing::WithParamInterface<ToyCase> {};

TEST_P(HouseToyModels, TheToyModelPlaysAndThePlayNeedRises) {
    const ToyCase& c = GetParam();
    toPlayRoom(40);
    click(tile(c.toy));
    EXPECT_EQ(code(), 1);
    EXPECT_EQ(text(tile(c.toy) + "/count"), "1");
    // The toy is paid for at the click, before the cat has reached its spot: the stock goes from 2
    // to 1 in the store and on the tile.
    EXPECT_EQ(store().getInt("cat1_items_" + std::to_string(52 + c.toy), 0), 1);
    const std::string model = std::string("MainGame/AllGameObject/ToyCats/") + c.model;
    ASSERT_TRUE(runUntil([&] { return shown(model); }, 10)) << "the cat never reached its spot";
    EXPECT_FALSE(shown("MainGame/AllGameObject/Cat"));
    EXPECT_EQ(find(model)->getComponent<pw::Animator>()->currentStateName(), c.state);
    const glm::vec3 spot = find(model)->transform().position();
    EXPECT_NEAR(spot.x, 0.11f, 1e-4f);
    EXPECT_NEAR(spot.z, -16.37f, 1e-4f);
    // Checks 0.2 seconds either side of the end. For the mouse, which lasts 4.5, the cat is still
    // busy at 4.3 and free at 4.7.
    runSeconds(c.lasts - 0.2);
    EXPECT_EQ(code(), 1);
    runSeconds(0.4);
    EXPECT_EQ(code(), 0);
    EXPECT_FALSE(shown(model));
    EXPECT_TRUE(shown("MainGame/AllGameObject/Cat"));
    runSeconds(1.5);
    // Indexed by toy number, with a filler at 0. Toy 4 gives 16, so the need goes from 40 to 56.
    const int points[] = {0, 15, 12, 14, 16, 18, 20};
    EXPECT_EQ(root().cat_play_value, 40 + points[c.toy]);
}

// Toys 2 to 6 share this course of a model standing in for the cat; the ball, the colour ball
// ride, the slide and the swing have tests of their own below.
INSTANTIATE_TEST_SUITE_P(Toys, HouseToyModels,
                         ::testing::Values(ToyCase{2, "boxcat", "PlayBox", 9},
                                           ToyCase{3, "carcat", "PlayCar", 10},
                                           ToyCase{4, "mousecat", "PlayMouse", 4.5},
                                           ToyCase{5, "teasercat", "PlayBang", 8},
                                           ToyCase{6, "yarnball", "PlayBall", 8}));

TEST_F(HouseToys, TheColourBallRideCirclesThenTheCatRunsBack) {
    toPlayRoom(40);
    click(tile(7));
    const std::string ride = "MainGame/AllGameObject/PlayCat/Cat_Cai";
    ASSERT_TRUE(runUntil([&] { return shown(ride); }, 10));
    EXPECT_FALSE(shown("MainGame/AllGameObject/Cat"));
    auto* around = component<pawhouse::CatAround>(ride);
    ASSERT_TRUE(runUntil([&] { return around->IsAround; }, 2)) << "the quarter turn";
    const glm::vec3 centre = find("MainGame/AllGameObject/PlayCat/Cai_Centre")->transform().position();
    const float radius = glm::length(find(ride)->transform().position() - centre);
    long frames = 0;
    // Counts the frames of the circling itself, after the quarter turn; the cap of 1200 frames
    // ends the loop if the ride never stops.
    for (; around->IsStartPlay && frames < 20 * 60; ++frames) runFrames(1);
    const double circled = frames * kFrame;
    // The ride may last 13, 14 or 15 seconds, so each of these is accepted, give or take 0.05.
    EXPECT_TRUE(std::abs(circled - 13) < 0.05 || std::abs(circled - 14) < 0.05 ||
                std::abs(circled - 15) < 0.05)
        << circled;
    EXPECT_NEAR(glm::length(find(ride)->transform().position() - centre), radius, 1e-3f) << "on its circle";
    ASSERT_TRUE(runUntil([&] { return !shown(ride); }, 3)) << "the ride hands back after \"down\"";
    EXPECT_TRUE(shown("MainGame/AllGameObject/Cat"));
    EXPECT_EQ(cat().CatAnimaStep, 4) << "running back";
    ASSERT_TRUE(runUntil([&] { return code() == 0; }, 10));
    const glm::vec3 p = catTransform().position();
    EXPECT_NEAR(p.x, 0.11f, 1e-4f);
    EXPECT_NEAR(p.z, -16.37f, 1e-4f);
    EXPECT_EQ(cat().ToyId, 0);
    runSeconds(1);
    EXPECT_EQ(root().cat_play_value, 65);
}

// Toys 8 and 9 hand over to the slide and the swing, whose returns pay the points.
TEST_F(HouseToys, TheSlideAndSwingToysHandOverToTheirRides) {
    toPlayRoom(40);
    click(tile(8));
    ASSERT_TRUE(runUntil([&] { return shown("MainGame/AllGameObject/PlayCat/Cat_Slider"); }, 10));
    EXPECT_FALSE(shown("MainGame/AllGameObject/Cat"));
    ASSERT_TRUE(runUntil([&] { return code() == 0; }, 20));
    EXPECT_TRUE(shown("MainGame/AllGameObject/Cat"));
    runSeconds(1);
    // The slide pays 28 on top of 40. The swing below starts from this 68 and adds 30, which gives
    // 98.
    EXPECT_EQ(root().cat_play_value, 68);

    click(tile(9));
    ASSERT_TRUE(runUntil([&] { return code() == 104; }, 10)) << "on the swing";
    runSeconds(5);
    EXPECT_EQ(code(), 104) << "until the floor is tapped";
    const glm::vec2 floor = screenPointOf(glm::vec3(-3.0f, 0.0f, -19.0f));
    // The floor tap has to land on Plane itself, since a tap on anything else would not show that
    // the floor ends the swing.
    ASSERT_EQ(hitAt(floor), "Plane");
    tapAt(floor);
    ASSERT_TRUE(runUntil([&] { return code() == 0; }, 20));
    runSeconds(1.5);
    EXPECT_EQ(root().cat_play_value, 98);
}

TEST_F(HouseToys, TwelveKicksEndTheBallGame) {
    toPlayRoom(40);
    readyForBall();
    EXPECT_EQ(store().getInt("cat1_items_53", 0), 1);
    for (int kick = 1; kick <= 12; ++kick) {
        // Thrown from far off, so the cat has time to run to its new spot.
        ASSERT_TRUE(runUntil([&] { return ballZ() < -16.5f && !cat().cat_turn; }, 5))
            << "kick " << kick << " step " << cat().CatAnimaStep << " z " << ballZ() << " kicks "
            << cat().CatTouchBall;
        throwAndKick();
        // A failed ASSERT inside throwAndKick leaves only that helper, so the loop has to stop
        // here itself instead of throwing on in a broken game.
        if (HasFatalFailure()) return;
    }
    runSeconds(0.5);
    EXPECT_EQ(cat().CatAnimaStep, 3) << "the game ends 0.6 s after the twelfth kick";
    runSeconds(0.2);
    EXPECT_EQ(cat().CatAnimaStep, 4);
    EXPECT_FALSE(shown(ballPath));
    EXPECT_EQ(cat().CatTouchBall, 0);
    ASSERT_TRUE(runUntil([&] { return code() == 0; }, 15));
    runSeconds(1);
    EXPECT_EQ(root().cat_play_value, 55);
}

// One kick is enough for the full 15 points: the need ends at 55, the same as after twelve kicks.
TEST_F(HouseToys, ALostBallPaysTheFullGain) {
    toPlayRoom(40);
    readyForBall();
    throwAndKick();
    // Not thrown again: it flies off into the room.
    ASSERT_TRUE(runUntil([&] { return cat().CatAnimaStep == 4; }, 10));
    EXPECT_FALSE(shown(ballPath));
    ASSERT_TRUE(runUntil([&] { return code() == 0; }, 15));
    runSeconds(1);
    EXPECT_EQ(root().cat_play_value, 55);
    // The cat's collider is off again once the game is over.
    EXPECT_FALSE(find("MainGame/AllGameObject/Cat")->getComponent<pw::Collider>()->enabled());
}

TEST_F(HouseToys, TheTutorialsBallLessonEndsAfterSixKicks) {
    toPlayRoom(40);
    store().setInt("cat1_newplay_step", 12);
    root().GuideStep = 2;  // the tour's ball sub-step: the guide lets taps reach the ball
    cat().testplaytoy(1);  // the lesson starts the game itself
    ASSERT_TRUE(runUntil([&] { return cat().CatAnimaStep == 3; }, 10));
    // Jumps to five kicks so that the single throw below makes the sixth, which ends the lesson,
    // where the normal game goes on to twelve.
    cat().CatTouchBall = 5;
    ASSERT_TRUE(runUntil([&] { return ballZ() < -9.5f; }, 5));
    throwAndKick();
    runSeconds(0.7);
    EXPECT_EQ(cat().CatAnimaStep, 4);
}

}  // namespace
