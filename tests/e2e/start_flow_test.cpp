// A fresh profile from the start screen to the house, then a second run that
// goes straight through, as a player would see it through the driver.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/game_process.h"

namespace {

using nlohmann::json;

std::string sceneOf(e2e::GameProcess& game) {
    return game.ok({{"cmd", "scene"}})["name"];
}

TEST(StartFlow, AFreshProfileChoosesAKittenAndReachesTheHouseThenComesBackStraight) {
    const std::string dir = e2e::makeTempDir();
    {
        e2e::GameProcess game({"--lang", "zh"}, dir);
        EXPECT_EQ(sceneOf(game), "loading");
        EXPECT_EQ(game.ok({{"cmd", "click"}, {"path", "Canvas/Start/start"}})["hit"], "start");
        EXPECT_TRUE(game.ok({{"cmd", "find"}, {"path", "Canvas/Select/Buy"}})["activeInHierarchy"]);
        // Taps on the kitten beside the centre bring it over: Bella, then Chloe.
        for (const char* cat : {"cat_1", "cat_2"}) {
            game.ok({{"cmd", "click"}, {"path", std::string("Canvas/Select/Scroll View/") + cat}});
            game.ok({{"cmd", "step"}, {"frames", 60}});
        }
        game.ok({{"cmd", "click"}, {"path", "Canvas/Select/Buy"}});
        EXPECT_EQ(sceneOf(game), "StartLoading");
        game.ok({{"cmd", "step"}, {"seconds", 3}});
        EXPECT_EQ(sceneOf(game), "house");
        EXPECT_EQ(game.ok({{"cmd", "store"}, {"op", "get"}, {"key", "player_cat1_catid"}})["value"], 2);
        EXPECT_EQ(game.ok({{"cmd", "store"}, {"op", "get"}, {"key", "cat1_coin_money"}})["value"], 10);
        EXPECT_EQ(
            game.ok(
                {{"cmd", "field"}, {"path", "GameMusic"}, {"component", "AudioSource"}, {"field", "clip"}}),
            "music_house");
        EXPECT_EQ(game.ok({{"cmd", "quit"}}), nullptr);
        EXPECT_EQ(game.finish(), 0);
    }
    e2e::GameProcess again({"--lang", "en"}, dir);
    again.ok({{"cmd", "click"}, {"path", "Canvas/Start/start"}});
    EXPECT_EQ(sceneOf(again), "StartLoading");
    again.ok({{"cmd", "step"}, {"seconds", 3}});
    EXPECT_EQ(sceneOf(again), "house");
    EXPECT_EQ(again.ok({{"cmd", "store"}, {"op", "get"}, {"key", "player_cat1_catid"}})["value"], 2);
    EXPECT_EQ(again.finish(), 0);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
