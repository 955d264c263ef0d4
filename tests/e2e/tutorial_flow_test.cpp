// The first-play tour as a new player plays it through the driver: taps on
// the highlight the finger points at, the soap and the shower dragged over the
// cat, the ball tapped, the reward window closed. Then a quit in the middle of
// the tour and a restart that resumes at the same step.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "e2e/game_process.h"

namespace {

using nlohmann::json;

constexpr const char* kPoint = "Canvas/Guides/Point";
constexpr const char* kTub = "MainGame/AllGameObject/bath_room/weishengjian/";
constexpr const char* kBall = "MainGame/AllGameObject/play_room/youlechang/ball";

class Tour {
public:
    explicit Tour(e2e::GameProcess& game) : game_(game) {}

    int step() { return game_.ok({{"cmd", "store"}, {"op", "get"}, {"key", "cat1_newplay_step"}})["value"]; }
    int sub() {
        return game_.ok(
            {{"cmd", "field"}, {"path", "GameData"}, {"component", "GameRoot"}, {"field", "GuideStep"}});
    }
    bool shown(const std::string& path) {
        return game_.ok({{"cmd", "find"}, {"path", path}})["activeInHierarchy"];
    }
    json screen(const std::string& path) {
        return game_.ok({{"cmd", "get"}, {"path", path}, {"what", "screen"}});
    }
    void seconds(double s) { game_.ok({{"cmd", "step"}, {"seconds", s}}); }

    void newGame() {
        game_.ok({{"cmd", "click"}, {"path", "Canvas/Start/start"}});
        game_.ok({{"cmd", "click"}, {"path", "Canvas/Select/Buy"}});
        seconds(3);
        ASSERT_EQ(game_.ok({{"cmd", "scene"}})["name"], "house");
    }

    // Taps the highlight once it shows, as a player follows the finger.
    void tapPoint() {
        for (int i = 0; i < 40 && !shown(kPoint); ++i) seconds(0.5);
        ASSERT_TRUE(shown(kPoint)) << "no highlight at step " << step() << "." << sub();
        ASSERT_EQ(game_.ok({{"cmd", "click"}, {"path", kPoint}})["hit"], "Point");
    }

    // Scrubs patch after patch with the soap until the finger moves on to the shower.
    void soap() {
        const std::string cat = "MainGame/AllGameObject/Cat_Bathe/body/";
        std::vector<std::string> patches = {cat + "shetou/PaoPao/paomop_"};
        for (int i = 1; i <= 5; ++i) patches.push_back(cat + "PaoPao1/paomo_" + std::to_string(i));
        for (int k = 0; k < 60 && sub() < 2; ++k) {
            const json from = screen(std::string(kTub) + "zaojin");
            const json to = screen(patches[k % patches.size()]);
            game_.ok({{"cmd", "drag"},
                      {"from", {from[0].get<double>(), from[1].get<double>() - 5}},
                      {"to", to},
                      {"frames", 30}});
        }
        ASSERT_EQ(sub(), 2) << "the shower is never pointed at";
    }

    // Holds the shower over the cat and sweeps it along until the way out is shown.
    void rinse() {
        const std::string cat = "MainGame/AllGameObject/Cat_Bathe/body/";
        for (int k = 0; k < 10 && sub() < 3; ++k) {
            const json s = screen(std::string(kTub) + "huasa");
            const double x = s[0], y = s[1].get<double>() + 5;
            game_.ok({{"cmd", "pointer"}, {"action", "down"}, {"x", x}, {"y", y}});
            double last = x;
            for (int i = 1; i <= 5; ++i) {
                const double to = screen(cat + "PaoPao1/paomo_" + std::to_string(i))[0];
                for (int f = 1; f <= 10; ++f) {
                    game_.ok(
                        {{"cmd", "pointer"}, {"action", "move"}, {"x", x + (to - x) * f / 10}, {"y", y}});
                    game_.ok({{"cmd", "step"}, {"frames", 1}});
                }
                seconds(1);
                last = to;
            }
            game_.ok({{"cmd", "pointer"}, {"action", "up"}, {"x", last}, {"y", y}});
            game_.ok({{"cmd", "step"}, {"frames", 3}});
        }
        ASSERT_EQ(sub(), 3) << "the way out of the tub is never pointed at";
    }

    // Throws the ball each time it can be tapped, until the lesson's game ends.
    void playBall() {
        for (int i = 0; i < 200 && sub() == 2; ++i) {
            if (shown(kPoint)) game_.ok({{"cmd", "tap"}, {"path", kBall}});
            game_.ok({{"cmd", "step"}, {"frames", 20}});
        }
        ASSERT_EQ(sub(), 3) << "the ball game never ended";
    }

    void closeReward() {
        for (int i = 0; i < 20 && !shown("Canvas/LevelUp"); ++i) seconds(0.5);
        ASSERT_TRUE(shown("Canvas/LevelUp")) << "the gift box's reward window never opened";
        seconds(1);
        game_.ok({{"cmd", "click"}, {"path", "Canvas/LevelUp/gotitem_bg/Close"}});
    }

private:
    e2e::GameProcess& game_;
};

TEST(TutorialFlow, ANewPlayerIsLedFromTheFirstTouchToTheFirstGiftBox) {
    e2e::GameProcess game({"--lang", "zh", "--seed", "3"});
    Tour tour(game);
    tour.newGame();
    EXPECT_EQ(tour.step(), 0);
    for (const char* bar : {"play", "eat", "sleep", "bathe", "shit"})
        EXPECT_FALSE(tour.shown(std::string("Canvas/MainUI/") + bar)) << bar << " bar shown to a new cat";

    std::vector<int> seen;
    auto at = [&] { seen.push_back(tour.step() * 10 + std::min(tour.sub(), 9)); };
    // Touch the cat (which then waits); the eat button, the shop button, its
    // food, its close, the food bar.
    for (int i = 0; i < 6; ++i) {
        tour.tapPoint();
        at();
    }
    EXPECT_EQ(tour.step(), 5);
    tour.tapPoint();  // the toilet button
    tour.tapPoint();  // the litter box
    tour.tapPoint();  // the bathtub
    ASSERT_EQ(tour.step(), 8);
    tour.soap();
    tour.rinse();
    tour.tapPoint();  // out of the tub
    EXPECT_EQ(tour.step(), 9);
    tour.tapPoint();  // the sleep button
    tour.tapPoint();  // the bed
    tour.tapPoint();  // the energy potion
    EXPECT_TRUE(game.ok({{"cmd", "store"}, {"op", "get"}, {"key", "cat1_coin_money"}})["value"] == 5);
    tour.tapPoint();  // the play button, once the potion's wait is over
    EXPECT_EQ(tour.step(), 12);
    tour.tapPoint();  // the way to the play room
    tour.tapPoint();  // the ball in the toy bar
    tour.playBall();
    tour.tapPoint();  // the way back
    EXPECT_EQ(tour.step(), 13);
    tour.tapPoint();  // the gift box
    tour.closeReward();
    EXPECT_EQ(tour.step(), 50);
    EXPECT_FALSE(tour.shown("Canvas/Guides"));
    EXPECT_EQ(game.ok({{"cmd", "store"}, {"op", "get"}, {"key", "cat1_state_eat"}})["value"], 50);
    EXPECT_EQ(seen, (std::vector<int>{9, 31, 32, 33, 40, 50})) << "step*10+sub after each of the first taps";
    // Normal play has taken over: its first frame stamps the time for offline progress.
    tour.seconds(1);
    EXPECT_TRUE(game.ok({{"cmd", "store"}, {"op", "has"}, {"key", "cat1_offline_time"}})["exists"]);
    EXPECT_EQ(game.finish(), 0);
}

TEST(TutorialFlow, AQuitInTheBathResumesInTheTubWithNoBubbles) {
    const std::string dir = e2e::makeTempDir();
    {
        e2e::GameProcess game({"--lang", "en"}, dir);
        Tour tour(game);
        game.ok({{"cmd", "click"}, {"path", "Canvas/Start/start"}});
        game.ok({{"cmd", "click"}, {"path", "Canvas/Select/Buy_e"}});
        tour.seconds(3);
        for (int i = 0; i < 10 && tour.step() < 8; ++i) tour.tapPoint();
        ASSERT_EQ(tour.step(), 8);
        tour.soap();
        game.ok({{"cmd", "quit"}});
        EXPECT_EQ(game.finish(), 0);
    }
    e2e::GameProcess again({"--lang", "en"}, dir);
    Tour tour(again);
    again.ok({{"cmd", "click"}, {"path", "Canvas/Start/start"}});
    tour.seconds(3);
    ASSERT_EQ(again.ok({{"cmd", "scene"}})["name"], "house");
    again.ok({{"cmd", "step"}, {"frames", 2}});
    EXPECT_EQ(tour.step(), 8);
    EXPECT_EQ(
        again.ok({{"cmd", "field"}, {"path", "GameData"}, {"component", "GameRoot"}, {"field", "roomid"}}),
        30);
    EXPECT_EQ(
        again.ok(
            {{"cmd", "field"}, {"path", "GameData"}, {"component", "GameRoot"}, {"field", "PaoPaoCount"}}),
        0);
    EXPECT_TRUE(tour.shown(kPoint)) << "the finger on the soap again";
    EXPECT_EQ(again.finish(), 0);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
