// A player's day and the next through the driver: signing in, the gift box,
// the magic hat and the day's tasks, with the clock moved forward between runs.
#include <gtest/gtest.h>

#include <string>

#include "e2e/game_process.h"

namespace {

using nlohmann::json;

json click(e2e::GameProcess& game, const std::string& path) {
    return game.ok({{"cmd", "click"}, {"path", path}});
}
void step(e2e::GameProcess& game, double seconds) {
    game.ok({{"cmd", "step"}, {"seconds", seconds}});
}
bool shown(e2e::GameProcess& game, const std::string& path) {
    return game.ok({{"cmd", "find"}, {"path", path}})["activeInHierarchy"];
}
int stored(e2e::GameProcess& game, const std::string& key) {
    return game.ok({{"cmd", "store"}, {"op", "get"}, {"key", key}})["value"];
}

TEST(DailyRhythm, SignInGiftBoxMagicHatAndTasksOverTwoDays) {
    e2e::GameProcess game(
        {"--skip-tutorial", "--lang", "en", "--clock", "2026-05-04T10:00:00", "--tz", "Asia/Shanghai"});
    game.ok({{"cmd", "load"}, {"scene", "house"}});
    step(game, 0.05);

    // Day 1: the calendar opens by itself; collecting closes it.
    ASSERT_TRUE(shown(game, "Canvas/SignReward"));
    EXPECT_EQ(click(game, "Canvas/SignReward/en/GotBtn_e")["hit"], "GotBtn_e");
    step(game, 2.5);
    EXPECT_FALSE(shown(game, "Canvas/SignReward"));
    EXPECT_EQ(stored(game, "cat1_coin_golds"), 50);

    // The never-collected gift box drops; a tap opens it and each prize window pays.
    step(game, 2);
    ASSERT_EQ(game.ok({{"cmd", "field"},
                       {"path", "GameData"},
                       {"component", "CatController"},
                       {"field", "CatStateAnima"}}),
              11);
    EXPECT_EQ(game.ok({{"cmd", "tap"},
                       {"path", "MainGame/AllGameObject/GiftBoxEffect/liwuhe/Dummy001/GiftBox"}})["hit"],
              "GiftBox");
    step(game, 3);
    for (int i = 0; i < 5 && shown(game, "Canvas/LevelUp"); ++i) {
        click(game, "Canvas/LevelUp/gotitem_bg/Close_e");  // the English twin
        step(game, 0.05);
    }
    EXPECT_EQ(game.ok({{"cmd", "field"},
                       {"path", "GameData"},
                       {"component", "CatController"},
                       {"field", "CatStateAnima"}}),
              0);
    EXPECT_GT(stored(game, "cat1_coin_golds") + stored(game, "cat1_coin_money"), 50 + 10);

    // The next day: the calendar offers day 2 and the hat has its free draws back.
    game.ok({{"cmd", "store"}, {"op", "set"}, {"key", "cat1_magic_count"}, {"value", 0}});
    game.ok({{"cmd", "clock"}, {"advance", 86400}});
    game.ok({{"cmd", "load"}, {"scene", "house"}});
    step(game, 0.05);
    EXPECT_TRUE(shown(game, "Canvas/SignReward/Day2/sevenday"));
    click(game, "Canvas/SignReward/Close");
    EXPECT_EQ(stored(game, "cat1_magic_count"), 2);
    click(game, "Canvas/MainUI/cointool/magic");
    step(game, 2.2);
    click(game, "Canvas/MagicCat/rewards/prop_item_[1]");
    step(game, 1.5);
    EXPECT_EQ(click(game, "Canvas/MagicCat/Btn/one")["hit"], "one");
    click(game, "Canvas/MagicCat/Close");
    step(game, 0.05);
    EXPECT_TRUE(shown(game, "MainGame/AllGameObject"));
    EXPECT_EQ(stored(game, "cat1_magic_count"), 1);

    // A fresh task list for the new day, one row per kind.
    EXPECT_EQ(stored(game, "cat1_task_type6_count"), 0);
    click(game, "Canvas/MainUI/cointool/task");
    EXPECT_EQ(game.ok({{"cmd", "children"}, {"path", "Canvas/Task/Scroll View/Viewport/Content"}}).size(),
              6u);
    EXPECT_EQ(game.ok({{"cmd", "get"},
                       {"path", "Canvas/Task/Scroll View/Viewport/Content/task_item_[5]/name"},
                       {"what", "text"}}),
              "Pet");
    EXPECT_EQ(game.ok({{"cmd", "quit"}}), nullptr);
    EXPECT_EQ(game.finish(), 0);
}

}  // namespace
