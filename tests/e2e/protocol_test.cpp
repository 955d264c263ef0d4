// The automation protocol through the real binary: envelopes, errors, time,
// the host, quitting, and what goes to stdout, stderr and the log file.
#include <filesystem>

#include <gtest/gtest.h>

#include "e2e/game_process.h"

using nlohmann::json;

namespace {

// Talks to the built game over its pipes and checks replies, exit codes and log text. ok() carries
// requests that must succeed, error() those that must fail, and requestLine() sends text as it
// stands, which malformed input needs. Within a test one process serves the whole sequence, so a
// request sees the state left by those before it, and finish() comes before the log is read. The
// command line test uses runBinary instead, which runs the game to its end without requests.
TEST(Protocol, BadRequestsGetErrorsAndTheGameGoesOn) {
    e2e::GameProcess game;
    EXPECT_EQ(game.ok({{"cmd", "ping"}})["version"], 1);

    struct Case {
        std::string line;
        // Null is expected both when the request has no id and when the line cannot be read as a
        // request.
        json id;
        std::string error;  // part of the expected message
    };
    // An id comes back in its own type, 7 as a number and "a" as a string. 2026-02-29 has the
    // right shape, but 2026 is not a leap year, so it gets the same message as a word would.
    const Case cases[] = {
        {"this is not json", nullptr, "not valid JSON"},
        {"[1, 2]", nullptr, "JSON object"},
        {R"({"id": 7})", 7, "\"cmd\""},
        {R"({"id": "a", "cmd": "fly"})", "a", "unknown command \"fly\""},
        {R"({"cmd": "find"})", nullptr, "missing argument \"path\""},
        {R"({"id": 8, "cmd": "children", "path": "nowhere/at/all"})", 8, "no object at \"nowhere/at/all\""},
        {R"({"id": 9, "cmd": "step", "frames": -1})", 9, "\"frames\""},
        {R"({"id": 10, "cmd": "step", "frames": "ten"})", 10, "must be a number"},
        {R"({"id": 11, "cmd": "clock", "set": "tomorrow"})", 11, "YYYY-MM-DDTHH:MM:SS"},
        {R"({"id": 12, "cmd": "clock", "tz": "Mars/Olympus"})", 12, "unknown time zone"},
        {R"({"id": 21, "cmd": "clock", "set": "2026-02-29T10:00:00"})", 21, "YYYY-MM-DDTHH:MM:SS"},
        {R"({"id": 13, "cmd": "get", "path": "x", "what": "colour"})", 13, "no object"},
        // Values too large for the clock, the frame count or a screen point.
        {R"({"id": 14, "cmd": "step", "seconds": 1e300})", 14, "too many seconds"},
        {R"({"id": 15, "cmd": "clock", "advance": 1e300})", 15, "\"advance\""},
        {R"({"id": 16, "cmd": "clock", "advance": -1e18})", 16, "\"advance\""},
        {R"({"id": 17, "cmd": "pointer", "action": "down", "x": 1e300, "y": 5})", 17, "\"x\""},
        {R"({"id": 18, "cmd": "tap", "x": 5, "y": -1e40})", 18, "\"y\""},
        {R"({"id": 19, "cmd": "drag", "from": [0, 0], "to": [1e39, 0]})", 19, "\"to\""},
    };
    // The lines go to the same process, so each reply also shows that the bad line before it did
    // no lasting harm.
    for (const auto& c : cases) {
        json reply = game.requestLine(c.line);
        EXPECT_EQ(reply["id"], c.id) << c.line;
        EXPECT_EQ(reply["ok"], false) << c.line;
        EXPECT_NE(reply.value("error", "").find(c.error), std::string::npos)
            << c.line << " -> " << reply.dump();
    }
    // Nesting too deep to echo or convert is refused; a shallow id is still echoed.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The depth is in "x", so the id beside it can still be returned.
    json reply = game.requestLine(R"({"id": 20, "cmd": "ping", "x": )" + deep + "}");
    EXPECT_EQ(reply["id"], 20);
    EXPECT_NE(reply.value("error", "").find("nested too deeply"), std::string::npos) << reply.dump();
    // Here the id is the deep value, and the reply carries null in its place.
    reply = game.requestLine(R"({"cmd": "ping", "id": )" + deep + "}");
    EXPECT_EQ(reply["id"], nullptr);
    EXPECT_EQ(reply["ok"], false);

    // Blank lines are not requests and get no reply; the next request is answered in order.
    reply = game.requestLine("\n{\"id\": 99, \"cmd\": \"ping\"}");
    // The text above goes out as two lines. A reply to the blank one would arrive first and would
    // not have id 99.
    EXPECT_EQ(reply["id"], 99);
    EXPECT_EQ(reply["ok"], true);
    EXPECT_EQ(game.finish(), 0);
    EXPECT_TRUE(game.strayLines().empty());
}

TEST(Protocol, StepRunsFramesAndTheHeadlessClockMovesWithThem) {
    e2e::GameProcess game({"--clock", "2026-03-01T23:59:50", "--tz", "Asia/Shanghai"});
    EXPECT_EQ(game.ok({{"cmd", "clock"}}), (json{{"now", "2026-03-01T23:59:50"}, {"tz", "Asia/Shanghai"}}));
    // Sixty frames make one second of game time.
    EXPECT_EQ(game.ok({{"cmd", "step"}, {"frames", 60}}), (json{{"frames", 60}, {"time", 1.0}}));
    json r = game.ok({{"cmd", "step"}, {"seconds", 9.5}});
    // 9.5 seconds at 60 frames a second are 570 frames; with the first 60 that makes 630, or 10.5
    // seconds.
    EXPECT_EQ(r["frames"], 570);
    EXPECT_DOUBLE_EQ(r["time"].get<double>(), 10.5);
    // 10.5 seconds after 23:59:50 is half a second past midnight, and the reply shows whole
    // seconds.
    EXPECT_EQ(game.ok({{"cmd", "clock"}})["now"], "2026-03-02T00:00:00");

    // Setting and moving the clock runs no frames.
    EXPECT_EQ(game.ok({{"cmd", "clock"}, {"set", "2026-07-01T08:00:00"}})["now"], "2026-07-01T08:00:00");
    EXPECT_EQ(game.ok({{"cmd", "clock"}, {"advance", -3600}})["now"], "2026-07-01T07:00:00");
    // A refused move leaves the clock where it was.
    game.error({{"cmd", "clock"}, {"tz", "Asia/Tokyo"}, {"advance", 1e300}});
    // The refused request also named a valid zone, which must not take effect by itself. 07:00 in
    // Shanghai is 23:00 UTC on 30 June, so London, an hour ahead in summer, shows midnight below.
    EXPECT_EQ(game.ok({{"cmd", "clock"}}), (json{{"now", "2026-07-01T07:00:00"}, {"tz", "Asia/Shanghai"}}));
    // A new zone shows the same instant in its local time.
    EXPECT_EQ(game.ok({{"cmd", "clock"}, {"tz", "Europe/London"}}),
              (json{{"now", "2026-07-01T00:00:00"}, {"tz", "Europe/London"}}));
    // Game time counts the frames run and ignores the clock being set, moved or given a new zone.
    EXPECT_EQ(game.ok({{"cmd", "step"}, {"frames", 0}})["time"], 10.5);
    EXPECT_EQ(game.finish(), 0);
}

TEST(Protocol, HostCallsAndMessagesAndPause) {
    e2e::GameProcess game;
    // The start screen places its icon advertisement at once (1920x1080 headless).
    EXPECT_EQ(game.ok({{"cmd", "host_calls"}}),
              json::parse(R"([{"method": "showOptAD", "args": ["1720", "1720", "200", "200"]}])"));
    // Reading the calls also empties the list.
    EXPECT_EQ(game.ok({{"cmd", "host_calls"}}), json::array());
    EXPECT_EQ(game.ok({{"cmd", "host_send"}, {"method", "GotVideoReward"}, {"arg", "1"}}), nullptr);
    EXPECT_NE(game.error({{"cmd", "host_send"}, {"arg", "1"}}).find("method"), std::string::npos);
    EXPECT_EQ(game.ok({{"cmd", "pause"}}), (json{{"paused", true}}));
    EXPECT_EQ(game.ok({{"cmd", "resume"}}), (json{{"paused", false}}));
    // The message sent above is handed over during a frame, so one has to run before the game is
    // closed.
    game.ok({{"cmd", "step"}, {"frames", 1}});
    EXPECT_EQ(game.finish(), 0);
    // The message reached the world's host phase and was logged there (no receiver in an empty world).
    EXPECT_NE(game.stderrText().find("GotVideoReward(1)"), std::string::npos);
}

TEST(Protocol, QuitAnswersThenExitsAndLogsGoToStderrAndTheLogFile) {
    e2e::GameProcess game({"--seed", "42"});
    // Three frames, so that the warning for the request below is logged with [3] in front.
    game.ok({{"cmd", "step"}, {"frames", 3}});
    game.error({{"cmd", "children"}, {"path", "missing"}});
    // The reply must arrive before the process ends.
    EXPECT_EQ(game.ok({{"cmd", "quit"}}), nullptr);
    EXPECT_EQ(game.finish(), 0);
    // Had log lines gone to stdout, they would show up here.
    EXPECT_TRUE(game.strayLines().empty());

    const std::string log = e2e::readFile(game.dataDir() + "/pawhouse.log");
    EXPECT_NE(log.find("random seed 42"), std::string::npos) << log;
    // One line per event, with the frame number.
    EXPECT_NE(log.find("[3] warn: automation: children: no object at \"missing\""), std::string::npos) << log;
    EXPECT_NE(game.stderrText().find("no object at \"missing\""), std::string::npos);
}

TEST(CommandLine, HelpBadFlagsAndAHeadlessRun) {
    auto help = e2e::runBinary({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--automation"), std::string::npos);

    // Covers an unknown flag, values that do not parse, a flag whose value is missing because the
    // line ends, and a value given to a flag that takes none. The exit code is 2 for each of them.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--bogus"},
                                                                  {"--width", "wide"},
                                                                  {"--lang", "fr"},
                                                                  {"--clock", "noon"},
                                                                  {"--clock", "2026-02-30T10:00:00"},
                                                                  {"--seed", "-3"},
                                                                  {"--headless", "--data-dir"},
                                                                  {"--headless=1"},
                                                                  {"--log-level", "loud"}}) {
        auto r = e2e::runBinary(args);
        EXPECT_EQ(r.code, 2) << args[0];
        EXPECT_NE(r.err.find("pawhouse: "), std::string::npos) << r.err;
    }

    const std::string dir = e2e::makeTempDir();
    // Apart from the zone this is a complete run, so code 2 can come from nothing else.
    auto badZone = e2e::runBinary({"--headless", "--frames", "1", "--data-dir", dir, "--tz", "Nowhere/Land"});
    EXPECT_EQ(badZone.code, 2);
    EXPECT_NE(badZone.err.find("unknown time zone"), std::string::npos) << badZone.err;

    auto run = e2e::runBinary({"--headless", "--frames", "120", "--data-dir", dir});
    EXPECT_EQ(run.code, 0) << run.err;
    // Without --automation there are no replies, and stdout stays empty.
    EXPECT_EQ(run.out, "");
    EXPECT_NE(e2e::readFile(dir + "/pawhouse.log").find("headless run ended after 120 frames"),
              std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
