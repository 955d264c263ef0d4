// The space shooter played through the driver: from the house's mini-game panel
// into the run and back, hits, the clock, the result panel and the payment.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "e2e/game_process.h"

namespace {

using nlohmann::json;

struct Shooter : ::testing::Test {
    std::unique_ptr<e2e::GameProcess> game;

    void start(const char* lang = "en") {
        game = std::make_unique<e2e::GameProcess>(
            std::vector<std::string>{"--lang", lang, "--seed", "16", "--skip-tutorial", "--clock",
                                     "2026-05-04T10:00:00", "--tz", "Asia/Shanghai"});
    }
    // A cat past the tutorial with gold and experience to add to.
    void seedCat(int exp, int golds) {
        store("set_string", "player_cat1", "cat1");
        store("set", "player_cat1_catid", 1);
        store("set", "cat1_newplay_step", 50);
        store("set", "cat1_property_level", 1);
        store("set", "cat1_property_exp", exp);
        store("set", "cat1_coin_golds", golds);
    }
    void store(const char* op, const char* key, json value) {
        game->ok({{"cmd", "store"}, {"op", op}, {"key", key}, {"value", value}});
    }
    json stored(const char* key) {
        return game->ok({{"cmd", "store"}, {"op", "get"}, {"key", key}})["value"];
    }
    std::string scene() { return game->ok({{"cmd", "scene"}})["name"]; }
    void step(double seconds) { game->ok({{"cmd", "step"}, {"seconds", seconds}}); }
    void frames(int n) { game->ok({{"cmd", "step"}, {"frames", n}}); }

    json run(const char* field) {
        return game->ok(
            {{"cmd", "field"}, {"path", "Canvas"}, {"component", "OuterSpace"}, {"field", field}});
    }
    void setRun(const char* field, json value) {
        game->ok({{"cmd", "set_field"},
                  {"path", "Canvas"},
                  {"component", "OuterSpace"},
                  {"field", field},
                  {"value", value}});
    }
    std::string text(const std::string& path) {
        return game->ok({{"cmd", "get"}, {"path", path}, {"what", "text"}});
    }
    bool shown(const std::string& path) {
        return game->ok({{"cmd", "find"}, {"path", path}})["activeInHierarchy"];
    }
};

TEST_F(Shooter, FromTheMiniGamePanelToAPaidRunAndBackToTheHouse) {
    start();
    seedCat(/*exp=*/95, /*golds=*/20);
    game->ok({{"cmd", "load"}, {"scene", "house"}});
    game->ok({{"cmd", "call"},
              {"path", "GameData"},
              {"component", "GameRoot"},
              {"method", "ManagerUI"},
              {"arg", 12}});
    EXPECT_EQ(text("Canvas/LittleGame/card/shooter/name"), "Space Shooter");
    EXPECT_EQ(game->ok({{"cmd", "click"}, {"path", "Canvas/LittleGame/card/shooter"}})["hit"], "shooter");
    frames(1);
    EXPECT_EQ(scene(), "LoadingMini");
    step(3);
    ASSERT_EQ(scene(), "shooter");

    // Three seconds of countdown, then the run: the first wave and the first shot at once.
    EXPECT_EQ(run("GameType"), 1);
    EXPECT_EQ(text("Canvas/top/time"), "2:00");
    step(3);
    EXPECT_EQ(run("GameType"), 0);
    EXPECT_TRUE(game->ok({{"cmd", "find"}, {"path", "Canvas/Enemys"}})["exists"]);
    EXPECT_TRUE(game->ok({{"cmd", "find"}, {"path", "Canvas/Bullets"}})["exists"]);

    // 57 points with the full time survived: 57 x 13 / 100 = 7, counted up from 5.
    setRun("Score", 57);
    setRun("GameTime", 0);
    frames(1);
    EXPECT_EQ(run("GameType"), 1);
    EXPECT_TRUE(shown("Canvas/win"));
    EXPECT_TRUE(shown("Canvas/win/Bg/GameOver_En"));
    EXPECT_FALSE(shown("Canvas/win/Bg/GameOver_Cn"));
    EXPECT_EQ(text("Canvas/win/Bg/Rewards/Golds"), "+5");
    EXPECT_EQ(stored("cat1_coin_golds"), 27);
    EXPECT_EQ(stored("cat1_property_exp"), 102);
    step(3);
    EXPECT_TRUE(shown("Canvas/win/Bg/Stars/star3"));
    EXPECT_EQ(text("Canvas/win/Bg/Rewards/Golds"), "+7");
    EXPECT_EQ(text("Canvas/win/Bg/Rewards/Exps"), "+7");

    EXPECT_EQ(game->ok({{"cmd", "click"}, {"path", "Canvas/win/Bg/Btn/Quit_E"}})["hit"], "Quit_E");
    EXPECT_EQ(scene(), "StartLoading");
    step(3);
    ASSERT_EQ(scene(), "house");
    // The house starts from the store: the shooter's experience levels the cat up.
    EXPECT_EQ(
        game->ok({{"cmd", "field"}, {"path", "GameData"}, {"component", "GameRoot"}, {"field", "cat_level"}}),
        2);
    EXPECT_EQ(
        game->ok({{"cmd", "field"}, {"path", "GameData"}, {"component", "GameRoot"}, {"field", "cat_exp"}}),
        2);
    EXPECT_EQ(text("Canvas/MainUI/gold/Text"), "27");
    EXPECT_EQ(stored("cat1_coin_golds"), 27);
    EXPECT_EQ(game->finish(), 0);
}

}  // namespace
