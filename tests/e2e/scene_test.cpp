// A small scene from a document, driven through --automation as a player and a
// QA script would: taps, clicks, drags, keys, time, fields, the store, the host.
#include <filesystem>

#include <gtest/gtest.h>

#include "e2e/game_process.h"
#include "support/log_expect.h"

using nlohmann::json;

namespace {

// Plays scenes through the automation protocol and checks what they report. ProbeScene::start()
// launches the game on the test assets and loads "probe", whose Box has an AutomationProbe that
// keeps a list of events; events() reads it and clearEvents() empties it. Many checks give some
// input, run a known number of frames and compare that list, so the order of input, step and clear
// decides the outcome. Later tests start a process of their own for the tutorial flag, the seed,
// the real house and a windowed run.
const json kBoxProbe = {{"path", "Box"}, {"component", "AutomationProbe"}};

// base is a copy, so kBoxProbe stays as it is; a name present in both takes its value from extra.
json with(json base, const json& extra) {
    base.update(extra);
    return base;
}

struct ProbeScene : ::testing::Test {
    // Held by pointer because a test picks flags and folder first, and may start a second game in
    // the same test.
    std::unique_ptr<e2e::GameProcess> game;

    void start(std::vector<std::string> flags = {}, std::string dataDir = {}) {
        flags.insert(flags.end(), {"--assets", e2e::testAssets(), "--seed", "1"});
        // On a second start the new process is created before the old GameProcess is destroyed, so
        // a test that reuses a data folder has to finish the first game beforehand.
        game = std::make_unique<e2e::GameProcess>(flags, dataDir);
        // The game begins in "loading" with no load in progress; the load below then replaces it.
        EXPECT_EQ(game->ok({{"cmd", "scene"}}), (json{{"name", "loading"}, {"loading", false}}));
        EXPECT_EQ(game->ok({{"cmd", "load"}, {"scene", "probe"}}), (json{{"name", "probe"}}));
    }
    // Other objects carry a probe too, such as the button at Canvas/Panel/ok, hence the path.
    json events(const std::string& path = "Box") {
        return game->ok(
            {{"cmd", "field"}, {"path", path}, {"component", "AutomationProbe"}, {"field", "events"}});
    }
    void clearEvents() { game->ok(with(kBoxProbe, {{"cmd", "call"}, {"method", "Clear"}})); }
};

TEST_F(ProbeScene, TapOnAColliderFiresTheDelayedCallThenTheAnimationEvent) {
    start();
    // The tap takes effect before its reply, so the animator can be read without a step.
    EXPECT_EQ(game->ok({{"cmd", "tap"}, {"path", "Box"}}), (json{{"hit", "Box"}}));
    json anim = game->ok({{"cmd", "get"}, {"path", "Box"}, {"what", "animator"}});
    EXPECT_EQ(anim["state"], "react");
    EXPECT_EQ(anim["tag"], "busy");
    // Drops the events of the tap itself, leaving just what the following frames add.
    clearEvents();

    // The delayed call is due 0.5 s after the tap's frame: 30 frames later.
    game->ok({{"cmd", "step"}, {"frames", 29}});
    // 29 frames are about 0.483 seconds, one frame short of the delay.
    EXPECT_EQ(events(), json::array());
    game->ok({{"cmd", "step"}, {"frames", 1}});
    EXPECT_EQ(events(), (json{"delayed"}));
    // The animation event sits at 0.75 of the one-second state.
    game->ok({{"cmd", "step"}, {"seconds", 0.2}});
    // 0.5 and 0.2 make 0.7 seconds, still before the event at 0.75; the next step reaches 0.8.
    EXPECT_EQ(events(), (json{"delayed"}));
    game->ok({{"cmd", "step"}, {"seconds", 0.1}});
    EXPECT_EQ(events(), (json{"delayed", "anim:react"}));
    game->ok({{"cmd", "step"}, {"seconds", 0.5}});
    // By now 1.3 seconds have passed, so the one-second state has ended.
    EXPECT_EQ(game->ok({{"cmd", "get"}, {"path", "Box"}, {"what", "animator"}})["state"], "idle");

    // A point with nothing under it takes no tap; a raw press and release does what a tap does.
    EXPECT_EQ(game->ok({{"cmd", "tap"}, {"x", 5}, {"y", 1070}}), (json{{"hit", nullptr}}));
    json at = game->ok({{"cmd", "get"}, {"path", "Box"}, {"what", "screen"}});
    // Box is in the middle of the 1920x1080 screen.
    EXPECT_EQ(at, (json{960.0, 540.0}));
    clearEvents();
    game->ok({{"cmd", "pointer"}, {"action", "down"}, {"x", at[0]}, {"y", at[1]}});
    game->ok({{"cmd", "pointer"}, {"action", "up"}, {"x", at[0]}, {"y", at[1]}});
    EXPECT_EQ(events(), json::array());  // delivered at the next frame
    game->ok({{"cmd", "step"}, {"frames", 1}});
    // A tap also brings a click event, so just the first entry is compared.
    EXPECT_EQ(events()[0], "tap");
    EXPECT_EQ(game->finish(), 0);
}

TEST_F(ProbeScene, InterfaceElementsAreReadClickedAndDragged) {
    start();
    // The rows share one name; the number in brackets tells them apart.
    EXPECT_EQ(game->ok({{"cmd", "children"}, {"path", "Canvas/Panel"}}),
              (json{"ok", "row_", "row_", "row_"}));
    // An inactive object is still found, and reported as existing.
    EXPECT_EQ(game->ok({{"cmd", "find"}, {"path", "Canvas/Panel/row_[1]"}}),
              (json{{"exists", true}, {"active", false}, {"activeInHierarchy", false}}));
    EXPECT_EQ(game->ok({{"cmd", "get"}, {"path", "Canvas/Panel/row_[2]"}, {"what", "localPosition"}}),
              (json{120.0, -40.0, 0.0}));
    const std::string ok = "Canvas/Panel/ok";
    EXPECT_EQ(game->ok({{"cmd", "get"}, {"path", ok + "/label"}, {"what", "text"}}), "OK");
    // 0.75, like the 0.5 for alpha below, has an exact binary form and can be compared directly.
    EXPECT_EQ(game->ok({{"cmd", "get"}, {"path", ok}, {"what", "fill"}}), 0.75);
    EXPECT_EQ(game->ok({{"cmd", "get"}, {"path", ok}, {"what", "sprite"}}), "State/white");
    EXPECT_EQ(game->ok({{"cmd", "get"}, {"path", ok}, {"what", "alpha"}}), 0.5);
    json color = game->ok({{"cmd", "get"}, {"path", ok}, {"what", "color"}});
    EXPECT_EQ(color[0], 1.0);
    // 128/255 has no exact binary form, so this channel gets a tolerance.
    EXPECT_NEAR(color[1].get<double>(), 128 / 255.0, 1e-6);
    // Panel at (300, 200) from the top left, the button 40 units above its centre.
    EXPECT_EQ(game->ok({{"cmd", "get"}, {"path", ok}, {"what", "screen"}}), (json{300.0, 160.0}));
    EXPECT_EQ(game->ok({{"cmd", "get"}, {"path", "Main Camera"}, {"what", "fov"}}), 50.0);
    EXPECT_NE(game->error({{"cmd", "get"}, {"path", "Box"}, {"what", "text"}}).find("has no Text"),
              std::string::npos);

    clearEvents();
    EXPECT_EQ(game->ok({{"cmd", "click"}, {"path", ok}}), (json{{"hit", "ok"}}));
    EXPECT_EQ(events(), (json{"ok"}));  // the button's binding ran
    // Box is reached through its collider and is no interface element, so click refuses it and
    // names the command to use.
    EXPECT_NE(game->error({{"cmd", "click"}, {"path", "Box"}}).find("use tap"), std::string::npos);

    // An end of the drag can be given as a path or as a screen point.
    json d = game->ok({{"cmd", "drag"}, {"from", ok}, {"to", json{600, 400}}, {"frames", 8}});
    EXPECT_EQ(d, (json{{"hit", "ok"}, {"frames", 8}}));
    // The drag is reported to the button's own probe, not to the one on Box. Entries may lie
    // between, so the beginning is searched for, while the end has to come last.
    json dragEvents = events(ok);
    EXPECT_NE(std::find(dragEvents.begin(), dragEvents.end(), "drag-begin"), dragEvents.end()) << dragEvents;
    EXPECT_EQ(dragEvents.back(), "drag-end") << dragEvents;
    EXPECT_NE(game->error({{"cmd", "drag"}, {"from", ok}, {"to", "x/y"}}).find("no object"),
              std::string::npos);

    clearEvents();
    game->ok({{"cmd", "key"}, {"key", "back"}});
    EXPECT_EQ(events(), (json{"back"}));
    EXPECT_NE(game->error({{"cmd", "key"}, {"key", "hyperspace"}}).find("unknown key"), std::string::npos);
    EXPECT_EQ(game->finish(), 0);
}

TEST_F(ProbeScene, FieldsCallsHostNetworkAndStore) {
    // The Fail call below makes the game log an error, and the game's error lines are checked as
    // the test's own. This has to be declared before that and live past finish().
    pwtest::ExpectLogError failing("the probe was asked to fail");
    start();
    EXPECT_EQ(game->ok(with(kBoxProbe, {{"cmd", "field"}, {"field", "delay"}})), 0.5);
    game->ok(with(kBoxProbe, {{"cmd", "set_field"}, {"field", "Counter"}, {"value", 3}}));
    // The event shows that setting the field ran the probe's code and did more than store a
    // number.
    EXPECT_EQ(events().back(), "counter=3");
    EXPECT_EQ(game->ok(with(kBoxProbe, {{"cmd", "call"}, {"method", "Count"}})), events().size());

    game->ok(with(kBoxProbe, {{"cmd", "call"}, {"method", "CallHost"}, {"arg", "showOptAD"}}));
    EXPECT_EQ(game->ok({{"cmd", "host_calls"}}), (json{{{"method", "showOptAD"}, {"args", {"1", "2"}}}}));
    EXPECT_EQ(game->ok({{"cmd", "host_calls"}}), json::array());

    EXPECT_EQ(game->ok(with(kBoxProbe, {{"cmd", "call"}, {"method", "Reachable"}})), true);
    game->ok({{"cmd", "network"}, {"reachable", false}});
    EXPECT_EQ(game->ok(with(kBoxProbe, {{"cmd", "call"}, {"method", "Reachable"}})), false);

    EXPECT_NE(game->error(with(kBoxProbe, {{"cmd", "call"}, {"method", "Fail"}})).find("asked to fail"),
              std::string::npos);
    // The failed call neither ended the game nor changed the scene.
    EXPECT_EQ(game->ok({{"cmd", "ping"}})["scene"], "probe");

    // A key that was never set answers null, which keeps it apart from a stored 0.
    const json absent = {{"exists", false}, {"value", nullptr}};
    EXPECT_EQ(game->ok({{"cmd", "store"}, {"op", "get"}, {"key", "cat1_coin_golds"}}), absent);
    EXPECT_EQ(game->ok({{"cmd", "store"}, {"op", "set"}, {"key", "cat1_coin_golds"}, {"value", 120}}),
              (json{{"exists", true}, {"value", 120}}));
    game->ok({{"cmd", "store"}, {"op", "set_string"}, {"key", "player_cat1"}, {"value", "cat1"}});
    EXPECT_EQ(game->ok({{"cmd", "store"}, {"op", "get"}, {"key", "player_cat1"}}),
              (json{{"exists", true}, {"value", "cat1"}}));
    EXPECT_EQ(game->ok({{"cmd", "store"}, {"op", "has"}, {"key", "player_cat1"}})["exists"], true);
    // 1e12 is far above 2,147,483,647, the largest 32-bit integer, and is refused rather than cut
    // down.
    EXPECT_NE(game->error({{"cmd", "store"}, {"op", "set"}, {"key", "k"}, {"value", 1e12}}).find("\"value\""),
              std::string::npos);
    EXPECT_NE(game->error({{"cmd", "store"}, {"op", "drop"}, {"key", "k"}}).find("\"op\""),
              std::string::npos);
    EXPECT_EQ(game->finish(), 0);
}

TEST_F(ProbeScene, QuitSavesAndTheNextRunReadsItBack) {
    // The test makes the folder itself because two games in turn use it, and removes it at the
    // end.
    const std::string dir = e2e::makeTempDir();
    start({}, dir);
    game->ok({{"cmd", "tap"}, {"path", "Box"}});
    EXPECT_EQ(game->ok({{"cmd", "quit"}}), nullptr);
    // The first game must be gone before the second opens the same folder.
    EXPECT_EQ(game->finish(), 0);

    start({}, dir);
    // tap and click from the tap, then quit: three events when it saved.
    EXPECT_EQ(game->ok({{"cmd", "store"}, {"op", "get"}, {"key", "probe_quit_Box"}})["value"], 3);
    // The end of stdin quits as quit does.
    EXPECT_EQ(game->finish(), 0);
    std::filesystem::remove_all(dir);
}

TEST_F(ProbeScene, LoadsCarryObjectsRefuseBrokenScenesAndPauseIsOnlyOnRequest) {
    // Both errors are announced before the game starts, one for the scene with an unknown
    // component and one for the name that is a path.
    pwtest::ExpectLogError broken("unknown component type NoSuchComponent");
    pwtest::ExpectLogError notAScene("\"../../etc/passwd\" is not a scene name");
    start();
    // A straight load makes what an earlier scene would have left behind.
    EXPECT_EQ(game->ok({{"cmd", "find"}, {"path", "GameMusic"}})["exists"], true);
    EXPECT_NE(game->error({{"cmd", "load"}, {"scene", "broken"}}).find("NoSuchComponent"), std::string::npos);
    EXPECT_NE(game->error({{"cmd", "load"}, {"scene", "../../etc/passwd"}}).find("cannot load"),
              std::string::npos);
    // Neither refused load has touched the current scene.
    EXPECT_EQ(game->ok({{"cmd", "scene"}})["name"], "probe");

    // An asynchronous load shows while it runs and completes over the next frames.
    game->ok(with(kBoxProbe, {{"cmd", "call"}, {"method", "LoadAsync"}, {"arg", "house"}}));
    // While the load runs, the old scene is still the current one and keeps its name.
    EXPECT_EQ(game->ok({{"cmd", "scene"}}), (json{{"name", "probe"}, {"loading", true}}));
    game->ok({{"cmd", "step"}, {"frames", 5}});
    EXPECT_EQ(game->ok({{"cmd", "scene"}}), (json{{"name", "house"}, {"loading", false}}));
    // Coming back builds Box anew, so its event list should be empty at the next check.
    EXPECT_EQ(game->ok({{"cmd", "load"}, {"scene", "probe"}})["name"], "probe");
    EXPECT_EQ(events(), json::array());  // neither start nor a load sends a pause
    game->ok({{"cmd", "pause"}});
    game->ok({{"cmd", "resume"}});
    EXPECT_EQ(events(), (json{"pause", "resume"}));
    EXPECT_EQ(game->finish(), 0);
}

TEST_F(ProbeScene, ScreenshotWritesAPicture) {
    start();
    const std::string file = game->dataDir() + "/shot.png";
    json r = game->ok({{"cmd", "screenshot"}, {"file", file}});
    EXPECT_EQ(r, (json{{"file", file}, {"width", 1920}, {"height", 1080}}));
    const std::string png = e2e::readFile(file);
    // An ASSERT, because substr(1, 3) throws on an empty string.
    ASSERT_GT(png.size(), 1000u);
    // A PNG file starts with a byte that is not a letter, followed by these three.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_NE(game->error({{"cmd", "screenshot"}, {"file", "/no/such/folder/x.png"}}).find("screenshot"),
              std::string::npos);
    EXPECT_EQ(game->finish(), 0);
}

TEST(SkipTutorial, MarksTheTutorialFinishedBeforeTheHouseBuilds) {
    for (bool skip : {false, true}) {
        std::vector<std::string> flags{"--assets", e2e::testAssets()};
        if (skip) flags.push_back("--skip-tutorial");
        e2e::GameProcess game(flags);
        // As the cat selection leaves it for a new game.
        game.ok({{"cmd", "store"}, {"op", "set"}, {"key", "cat1_newplay_step"}, {"value", 0}});
        game.ok({{"cmd", "load"}, {"scene", "house"}});
        // The key was set to 0 after the program had started, so a 50 here shows that the flag
        // acts when the house loads and overrides what is stored.
        EXPECT_EQ(game.ok({{"cmd", "store"}, {"op", "get"}, {"key", "cat1_newplay_step"}})["value"],
                  skip ? 50 : 0);
        EXPECT_EQ(game.finish(), 0);
    }
}

TEST(Seed, OneSeedGivesOneSequenceOfDraws) {
    // Each call starts a new process, so no draw can depend on an earlier sequence.
    auto draws = [](const std::string& seed) {
        e2e::GameProcess game({"--assets", e2e::testAssets(), "--seed", seed});
        game.ok({{"cmd", "load"}, {"scene", "probe"}});
        json out = json::array();
        for (int i = 0; i < 4; ++i)
            out.push_back(game.ok(with(kBoxProbe, {{"cmd", "call"}, {"method", "Roll"}})));
        EXPECT_EQ(game.finish(), 0);
        return out;
    };
    const json first = draws("12345");
    // The same seed must repeat its four draws; the different seed below guards against a result
    // that never changes.
    EXPECT_EQ(draws("12345"), first);
    EXPECT_NE(draws("54321"), first);
}

TEST(RealGame, StartsHeadlessAndRunsFrames) {
    e2e::GameProcess game({"--skip-tutorial", "--clock", "2026-05-04T10:00:00", "--tz", "Asia/Shanghai"});
    const std::string scene = game.ok({{"cmd", "ping"}})["scene"];
    // Any scene name will do; the point is that one is current.
    EXPECT_FALSE(scene.empty());
    // Two seconds at 60 frames each.
    EXPECT_EQ(game.ok({{"cmd", "step"}, {"seconds", 2}})["frames"], 120);
    // A chosen cat in the real house: the eat bar takes the player to the kitchen.
    game.ok({{"cmd", "store"}, {"op", "set_string"}, {"key", "player_cat1"}, {"value", "cat1"}});
    for (const char* need :
         {"cat1_state_eat", "cat1_state_play", "cat1_state_sleep", "cat1_state_bathe", "cat1_state_shit"})
        game.ok({{"cmd", "store"}, {"op", "set"}, {"key", need}, {"value", 60}});
    // 1777888800 is 10:00 on 4 May 2026 with local time counted as if it were UTC, which is the
    // start given to --clock. If that start changes, this number has to change with it.
    game.ok({{"cmd", "store"}, {"op", "set"}, {"key", "cat1_rewards_time"}, {"value", 1777888800}});
    game.ok({{"cmd", "load"}, {"scene", "house"}});
    game.ok({{"cmd", "step"}, {"frames", 2}});
    // A first start opens the sign-in calendar over the house (and, once it is
    // closed, the never-collected time gift would drop: it was collected just now).
    EXPECT_EQ(game.ok({{"cmd", "click"}, {"path", "Canvas/SignReward/Close"}}), (json{{"hit", "Close"}}));
    EXPECT_EQ(game.ok({{"cmd", "click"}, {"path", "Canvas/MainUI/eat"}}), (json{{"hit", "eat"}}));
    // Gives the change of room a second to finish before roomid is read.
    game.ok({{"cmd", "step"}, {"seconds", 1}});
    EXPECT_EQ(
        game.ok({{"cmd", "field"}, {"path", "GameData"}, {"component", "GameRoot"}, {"field", "roomid"}}), 1);
    EXPECT_EQ(game.ok({{"cmd", "quit"}}), nullptr);
    EXPECT_EQ(game.finish(), 0);
    EXPECT_TRUE(game.strayLines().empty());
}

TEST(RealGame, WithAWindowRequestsAreServedBetweenFrames) {
    // The last argument asks for a window, so the game runs without --headless.
    e2e::GameProcess game({"--assets", e2e::testAssets(), "--width", "640", "--height", "360"}, {}, true);
    EXPECT_EQ(game.ok({{"cmd", "load"}, {"scene", "probe"}}), (json{{"name", "probe"}}));
    EXPECT_EQ(game.ok({{"cmd", "tap"}, {"path", "Box"}}), (json{{"hit", "Box"}}));
    EXPECT_EQ(game.ok({{"cmd", "step"}, {"frames", 30}})["frames"], 30);
    json events =
        game.ok({{"cmd", "field"}, {"path", "Box"}, {"component", "AutomationProbe"}, {"field", "events"}});
    // Nothing cleared the tap's own events, so "delayed" is searched for and not compared with the
    // whole list. The 30 frames above cover its delay of 0.5 seconds.
    EXPECT_NE(std::find(events.begin(), events.end(), "delayed"), events.end()) << events;
    EXPECT_EQ(game.ok({{"cmd", "quit"}}), nullptr);
    EXPECT_EQ(game.finish(), 0) << game.stderrText();
}

}  // namespace
