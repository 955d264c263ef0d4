// The space shooter played through the driver: from the house's mini-game panel
// into the run and back, hits, the clock, the result panel and the payment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

    // Loads the shooter straight away and waits out the three-second countdown.
    void startRun(const char* lang = "en") {
        start(lang);
        seedCat(0, 0);
        game->ok({{"cmd", "load"}, {"scene", "shooter"}});
        step(3);
        ASSERT_EQ(run("GameType"), 0);
    }
    // The ship stops firing (a test that crashes into enemies wants them whole).
    void holdFire() {
        game->ok({{"cmd", "set_field"},
                  {"path", "Canvas/player"},
                  {"component", "Player"},
                  {"field", "FireTime"},
                  {"value", 100000}});
    }
    json enemy(const std::string& path, const char* field) {
        return game->ok({{"cmd", "field"}, {"path", path}, {"component", "Enemy"}, {"field", field}});
    }
    struct Flyer {
        std::string path;
        json at;     // local position
        json since;  // where it appeared: tells one enemy from another
    };
    // What flies from the resource "Enemys" with a kind among `kinds`.
    std::vector<Flyer> flying(const std::vector<int>& kinds) {
        std::vector<Flyer> out;
        int index = 0;
        for (const json& name : game->ok({{"cmd", "children"}, {"path", "Canvas"}})) {
            if (name != "Enemys") continue;
            const std::string path = "Canvas/Enemys[" + std::to_string(index++) + "]";
            const int kind = enemy(path, "EnemyId");
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) continue;
            out.push_back({path, game->ok({{"cmd", "get"}, {"path", path}, {"what", "localPosition"}}),
                           enemy(path, "oldposition")});
        }
        return out;
    }
    bool stillFlying(const json& since) {
        for (const Flyer& f : flying({1, 2, 3, 4}))
            if (f.since == since) return true;
        return false;
    }
    // Drags the ship onto an enemy within its reach, as a player who wants to
    // crash would, or waits a few frames when none is; true once that enemy is
    // gone (it touched the ship). Stops early when the ship is hit.
    bool crashOnce() {
        const int hp = run("Hp");
        for (const Flyer& f : flying({1, 3, 4})) {
            if (std::abs(f.at[0].get<double>()) > 760 || std::abs(f.at[1].get<double>()) > 380) continue;
            const json to = game->ok({{"cmd", "get"}, {"path", f.path}, {"what", "screen"}});
            game->ok({{"cmd", "drag"}, {"from", "Canvas/player"}, {"to", to}, {"frames", 2}});
            for (int k = 0; k < 6; ++k) {
                if (!stillFlying(f.since)) return true;
                if (run("Hp") != hp) return false;
                frames(1);
            }
            return false;
        }
        for (int k = 0; k < 6 && run("Hp") == hp; ++k) frames(1);
        return false;
    }
    bool crash() {
        for (int tries = 0; tries < 300; ++tries)
            if (crashOnce()) return true;
        ADD_FAILURE() << "no enemy came within the ship's reach";
        return false;
    }
    // Plays until the ship loses a hit point (crashing into enemies to hurry it
    // up), watching every few frames: a point at a time, never two at once.
    void hitOnce() {
        const int hp = run("Hp");
        for (int tries = 0; tries < 300 && run("Hp") == hp; ++tries) crashOnce();
        EXPECT_EQ(run("Hp"), hp - 1);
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

TEST_F(Shooter, TheFifthHitEndsTheRunWithOneStarAtRateElevenInChinese) {
    startRun("zh");
    holdFire();
    setRun("Score", 40);
    for (int hp = 4; hp >= 0; --hp) {
        hitOnce();
        EXPECT_EQ(run("GameType"), hp > 0 ? 0 : 1);
        EXPECT_EQ(shown("Canvas/top/hp/hp_" + std::to_string(hp)), false);
        step(1.1);  // past the invulnerable second
    }
    EXPECT_TRUE(shown("Canvas/win"));
    EXPECT_TRUE(shown("Canvas/win/Bg/GameOver_Cn"));
    EXPECT_TRUE(shown("Canvas/win/Bg/Btn/Quit_C"));
    EXPECT_FALSE(shown("Canvas/win/Bg/Btn/Continiue_E"));
    // More than a minute left: one star at rate 11, 40 x 11 / 100 = 4.
    EXPECT_EQ(run("now_gold"), 4);
    EXPECT_EQ(stored("cat1_coin_golds"), 4);
    EXPECT_EQ(stored("cat1_property_exp"), 4);
    step(2);
    EXPECT_TRUE(shown("Canvas/win/Bg/Stars/star1"));
    EXPECT_FALSE(shown("Canvas/win/Bg/Stars/star2"));
    EXPECT_FALSE(shown("Canvas/win/Bg/Stars/star3"));
    EXPECT_EQ(text("Canvas/win/Bg/Rewards/Exps"), "+4");
}

TEST_F(Shooter, TwoHitsInsideOneSecondCostOnePoint) {
    startRun();
    holdFire();
    // Two enemies within reach at once.
    auto reachable = [&] {
        int n = 0;
        for (const Flyer& f : flying({1, 3, 4}))
            n += std::abs(f.at[0].get<double>()) <= 760 && std::abs(f.at[1].get<double>()) <= 380;
        return n;
    };
    for (int f = 0; f < 3600 && reachable() < 2; f += 3) frames(3);
    ASSERT_GE(reachable(), 2);
    ASSERT_EQ(run("Hp"), 5);
    hitOnce();
    EXPECT_EQ(run("Hp"), 4);
    // A second enemy inside that second still breaks on the ship, which is untouchable.
    auto hurt = [&] {
        return game->ok({{"cmd", "field"},
                         {"path", "Canvas/player"},
                         {"component", "Player"},
                         {"field", "HurtTime"}}) == 1;
    };
    bool touched = false;
    while (!touched && hurt()) touched = crashOnce();
    ASSERT_TRUE(touched) << "no second enemy within reach inside the second";
    EXPECT_EQ(run("Hp"), 4);
    step(1.1);
    hitOnce();
    EXPECT_EQ(run("Hp"), 3);
}

TEST_F(Shooter, ARocketCostsAPointAndFliesOnThroughTheShots) {
    startRun();
    std::vector<Flyer> rockets;
    for (int f = 0; f < 3600 && rockets.empty(); f += 6) {
        frames(6);
        rockets = flying({2});
    }
    ASSERT_FALSE(rockets.empty()) << "no rocket in a minute";
    setRun("EnemyTime", 100000);  // nothing else comes
    // Into its path, well ahead of it.
    const double y = rockets[0].at[1];
    game->ok({{"cmd", "drag"}, {"from", "Canvas/player"}, {"to", json{560, 540 - y}}, {"frames", 4}});
    const int hp = run("Hp");
    const double shipX = game->ok({{"cmd", "get"}, {"path", "Canvas/player"}, {"what", "localPosition"}})[0];
    double rocketX = 0;
    for (int f = 0; f < 180 && run("Hp") == hp; ++f) {
        frames(1);
        for (const Flyer& r : flying({2}))
            if (r.since == rockets[0].since) rocketX = r.at[0];
    }
    EXPECT_EQ(run("Hp"), hp - 1);
    EXPECT_NEAR(rocketX, shipX, 250.0) << "the hit came from the rocket";
    ASSERT_TRUE(stillFlying(rockets[0].since)) << "the rocket flies on";
    frames(3);
    for (const Flyer& r : flying({2})) {
        if (r.since != rockets[0].since) continue;
        EXPECT_LT(r.at[0].get<double>(), rocketX);
        EXPECT_EQ(enemy(r.path, "hp"), 10000) << "shots never touch a rocket";
    }
}

TEST_F(Shooter, ScoreNinePaysNothingForOneStarAndOneForThreeExactlyOnce) {
    startRun();
    holdFire();
    setRun("Score", 9);
    setRun("Hp", 1);
    hitOnce();
    ASSERT_EQ(run("GameType"), 1);
    EXPECT_EQ(text("Canvas/win/Bg/Rewards/Golds"), "+0");
    step(3);
    EXPECT_EQ(text("Canvas/win/Bg/Rewards/Golds"), "+0") << "nothing to count";
    EXPECT_EQ(stored("cat1_coin_golds"), 0);

    game->ok({{"cmd", "click"}, {"path", "Canvas/win/Bg/Btn/Continiue_E"}});
    step(3);
    setRun("Score", 9);
    setRun("GameTime", 0);
    frames(1);
    ASSERT_EQ(run("GameType"), 1);
    EXPECT_EQ(text("Canvas/win/Bg/Rewards/Golds"), "+0");
    EXPECT_EQ(stored("cat1_coin_golds"), 1);
    EXPECT_EQ(stored("cat1_property_exp"), 1);
    step(2.5);
    EXPECT_TRUE(shown("Canvas/win/Bg/Stars/star3"));
    EXPECT_EQ(text("Canvas/win/Bg/Rewards/Golds"), "+1");
    EXPECT_EQ(text("Canvas/win/Bg/Rewards/Exps"), "+1");
    step(5);
    EXPECT_EQ(stored("cat1_coin_golds"), 1) << "paid once";

    // Leaving in the middle of a run pays nothing.
    game->ok({{"cmd", "click"}, {"path", "Canvas/win/Bg/Btn/Continiue_E"}});
    step(4);
    setRun("Score", 50);
    game->ok({{"cmd", "call"}, {"path", "Canvas"}, {"component", "OuterSpace"}, {"method", "QuitMiniGame"}});
    frames(1);
    EXPECT_EQ(scene(), "StartLoading");
    EXPECT_EQ(stored("cat1_coin_golds"), 1);
    EXPECT_EQ(stored("cat1_property_exp"), 1);
}

TEST_F(Shooter, ContinueStartsAFreshRunWhileLeftoversStillFly) {
    startRun();
    step(4);
    setRun("Score", 30);
    setRun("Hp", 2);
    setRun("GameTime", 0);
    frames(1);
    ASSERT_EQ(run("GameType"), 1);
    std::vector<Flyer> left = flying({1, 3, 4});
    ASSERT_FALSE(left.empty());

    EXPECT_EQ(game->ok({{"cmd", "click"}, {"path", "Canvas/win/Bg/Btn/Continiue_E"}})["hit"], "Continiue_E");
    EXPECT_FALSE(shown("Canvas/win"));
    EXPECT_EQ(run("Score"), 0);
    EXPECT_EQ(text("Canvas/top/score/ScoreText"), "0");
    EXPECT_EQ(run("Hp"), 5);
    EXPECT_TRUE(shown("Canvas/top/hp/hp_4"));
    EXPECT_EQ(run("GameTime"), 120);
    EXPECT_EQ(text("Canvas/top/time"), "2:00");
    EXPECT_EQ(run("GameType"), 1);
    EXPECT_EQ(game->ok({{"cmd", "get"}, {"path", "Canvas/player"}, {"what", "localPosition"}}),
              (json{-776, 0, 0}));
    // The countdown: what was in flight keeps flying, nothing new comes, the clock stands.
    const int waves = static_cast<int>(flying({1, 2, 3, 4}).size());
    step(1);
    EXPECT_TRUE(stillFlying(left[0].since));
    EXPECT_LE(static_cast<int>(flying({1, 2, 3, 4}).size()), waves);
    EXPECT_EQ(text("Canvas/top/time"), "2:00");
    step(2.1);
    EXPECT_EQ(run("GameType"), 0);
}

TEST_F(Shooter, TheClockReadsOneSecondAtTheWarningAndTheRunEndsTheFrameAfterZero) {
    startRun();
    holdFire();
    setRun("EnemyTime", 100000);
    step(1.5);  // the last rocket's roar is over: only the clock makes sounds now
    setRun("GameTime", 3);
    int sounds = run("gameSoundCount");
    bool warned = false;
    for (int f = 0; f < 400 && !warned; ++f) {
        frames(1);
        warned = run("IsTimeOver");
        if (!warned) continue;
        EXPECT_EQ(text("Canvas/top/time"), "0:01");
        EXPECT_EQ(run("lastGameSound"), 5);
        EXPECT_EQ(run("gameSoundCount"), sounds + 1);
    }
    ASSERT_TRUE(warned);
    bool zero = false;
    for (int f = 0; f < 100 && !zero; ++f) {
        frames(1);
        zero = text("Canvas/top/time") == "0:00";
    }
    ASSERT_TRUE(zero);
    EXPECT_EQ(run("GameType"), 0);
    EXPECT_FALSE(shown("Canvas/win"));
    frames(1);
    EXPECT_EQ(run("GameType"), 1);
    EXPECT_TRUE(shown("Canvas/win"));
}

TEST_F(Shooter, TheShipFollowsTheDragInsideItsBoxAndOnlyDuringARun) {
    start();
    seedCat(0, 0);
    game->ok({{"cmd", "load"}, {"scene", "shooter"}});
    const json home = game->ok({{"cmd", "get"}, {"path", "Canvas/player"}, {"what", "localPosition"}});
    game->ok({{"cmd", "drag"}, {"from", "Canvas/player"}, {"to", json{900, 300}}});
    EXPECT_EQ(game->ok({{"cmd", "get"}, {"path", "Canvas/player"}, {"what", "localPosition"}}), home)
        << "no flying before the start";
    step(3);
    game->ok({{"cmd", "drag"}, {"from", "Canvas/player"}, {"to", json{900, 300}}});
    const json moved = game->ok({{"cmd", "get"}, {"path", "Canvas/player"}, {"what", "localPosition"}});
    EXPECT_NEAR(moved[0].get<double>(), -60, 0.01);
    EXPECT_NEAR(moved[1].get<double>(), 240, 0.01);
    // Far right and far up: the ship stops inside x -8..8 and y -4.3..4.3 (world units).
    game->ok({{"cmd", "drag"}, {"from", "Canvas/player"}, {"to", json{1919, 1}}, {"frames", 40}});
    const json at = game->ok({{"cmd", "get"}, {"path", "Canvas/player"}, {"what", "position"}});
    EXPECT_LE(at[0].get<double>(), 8.0);
    EXPECT_GT(at[0].get<double>(), 7.5);
    EXPECT_LT(at[1].get<double>(), 4.3);
    EXPECT_GT(at[1].get<double>(), 4.0);
    EXPECT_EQ(at[2], 0);
}

}  // namespace
