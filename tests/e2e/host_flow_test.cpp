// The host bridge through the driver, as an outside QA script plays it: the
// test host answers as told, the house reacts, and nothing is paid without an
// answer.
#include <gtest/gtest.h>

#include "e2e/game_process.h"

namespace {

using nlohmann::json;

json methods(e2e::GameProcess& game) {
    json out = json::array();
    for (const json& c : game.ok({{"cmd", "host_calls"}})) out.push_back(c["method"]);
    return out;
}
bool shown(e2e::GameProcess& game, const std::string& path) {
    return game.ok({{"cmd", "find"}, {"path", path}})["activeInHierarchy"];
}

TEST(HostFlow, VideosOffersAndTheBackKeyThroughTheTestHost) {
    e2e::GameProcess game({"--lang", "en", "--skip-tutorial"});
    game.ok({{"cmd", "load"}, {"scene", "house"}});
    game.ok({{"cmd", "step"}, {"frames", 2}});
    methods(game);
    const json root = {{"path", "GameData"}, {"component", "GameRoot"}};
    auto call = [&](const char* method) {
        json r = root;
        r["cmd"] = "call";
        r["method"] = method;
        game.ok(r);
    };

    // A host with a video ready answers the id it was asked for.
    game.ok({{"cmd", "host_answer"}, {"on", "IsHaveVideo"}, {"method", "IsHaveVideoCallBack"}});
    call("magicCanPlayVideo");
    game.ok({{"cmd", "step"}, {"frames", 1}});
    EXPECT_TRUE(shown(game, "Canvas/PlayVideoBox/PlayVideoBox"));
    call("CloseVideoBox");
    // Without a network the same answer brings the hint instead.
    game.ok({{"cmd", "network"}, {"reachable", false}});
    call("magicCanPlayVideo");
    game.ok({{"cmd", "step"}, {"frames", 1}});
    EXPECT_FALSE(shown(game, "Canvas/PlayVideoBox"));
    EXPECT_EQ(game.ok({{"cmd", "get"}, {"path", "Canvas/TextHint/TextHint/box/boxtext"}, {"what", "text"}}),
              "Reward Video is not available. Please wait a moment!");
    game.ok({{"cmd", "network"}, {"reachable", true}});
    EXPECT_EQ(methods(game), (json{"IsHaveVideo", "IsHaveVideo"}));

    // Offers: only a positive whole number opens the reward window.
    for (const char* arg : {"", "0", "-5", "lots"})
        game.ok({{"cmd", "host_send"}, {"method", "OfferCallback"}, {"arg", arg}});
    game.ok({{"cmd", "step"}, {"frames", 1}});
    EXPECT_FALSE(shown(game, "Canvas/LevelUp"));
    game.ok({{"cmd", "host_send"}, {"method", "OfferCallback"}, {"arg", "25"}});
    game.ok({{"cmd", "step"}, {"frames", 1}});
    EXPECT_TRUE(shown(game, "Canvas/LevelUp"));
    EXPECT_EQ(
        game.ok({{"cmd", "field"}, {"path", "GameData"}, {"component", "ShowEffect"}, {"field", "curcount"}}),
        25);
    game.ok({{"cmd", "call"}, {"path", "GameData"}, {"component", "ShowEffect"}, {"method", "CloseEffect"}});
    methods(game);

    // Esc opens the return dialog once; the host is asked for its native advert once.
    game.ok({{"cmd", "key"}, {"key", "Escape"}});
    game.ok({{"cmd", "key"}, {"key", "Escape"}});
    EXPECT_TRUE(shown(game, "Canvas/ReturnTT/ReturnTT"));
    const json made = methods(game);
    EXPECT_EQ(std::count(made.begin(), made.end(), "IsNativeShow"), 1);

    // The host's quit ends the run.
    game.ok({{"cmd", "host_send"}, {"method", "appquit"}, {"arg", ""}});
    game.ok({{"cmd", "step"}, {"frames", 1}});
    EXPECT_EQ(game.finish(), 0);
}

}  // namespace
