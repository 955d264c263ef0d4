// The driver in process, on a small world built in code: reading and setting
// objects and fields, calling methods, pause, and failures that end only the
// request.
#include <gtest/gtest.h>

#include "app/automation.h"
#include "app/probe.h"
#include "platform/log/log.h"
#include "platform/scene/camera.h"
#include "platform/scene/world.h"
#include "support/log_expect.h"

using nlohmann::json;
using pawhouse::app::AutomationProbe;

namespace {

// Drives the Automation object directly, with JSON text in and out and no second process. The
// tests can therefore compare a reply with the world and the probe component, which they reach
// through plain pointers.
struct DriverTest : ::testing::Test {
    pw::World world;
    // The callback advances the world by the same sixtieth of a second that is passed next to it;
    // the two must agree if stepping by time is to match stepping by frames.
    pawhouse::app::Automation driver{world, {[this] { world.step(1.0 / 60.0); }, 1.0 / 60.0}, nullptr};
    AutomationProbe* probe = nullptr;

    void SetUp() override {
        auto* data = world.createObject("GameData");
        probe = data->addComponent<AutomationProbe>();
        auto* rows = world.createObject("rows", world.createObject("Canvas"));
        // Together with the child added next, this gives item_, spacer, item_, item_. The spacer
        // in between shows that a path index counts only siblings of the same name: item_[2] is
        // the fourth child, the one with the position.
        for (int i = 0; i < 3; ++i) rows->createChild(i == 1 ? "spacer" : "item_");
        rows->createChild("item_")->transform().setLocalPosition({1.5f, 2, 3});
        // Turned off so that the tests can show that paths and child lists still reach inactive
        // objects.
        rows->child(0)->setActive(false);
        auto* cam = world.createObject("Main Camera");
        cam->tag = "MainCamera";
        // Ten units back along z, which puts GameData, left at the origin, straight ahead of the
        // camera. The screen check depends on this.
        cam->transform().setPosition({0, 0, -10});
        cam->addComponent<pw::Camera>()->fieldOfView = 40;
    }

    json send(const json& body) {
        auto reply = driver.handle(body.dump());
        EXPECT_TRUE(reply.has_value());
        return json::parse(*reply);
    }
    // Both helpers use EXPECT, so an unexpected outcome is recorded with the request and the
    // reply, and the test carries on.
    json ok(const json& body) {
        json r = send(body);
        EXPECT_TRUE(r["ok"].get<bool>()) << body.dump() << " -> " << r.dump();
        return r["result"];
    }
    std::string error(const json& body) {
        json r = send(body);
        EXPECT_FALSE(r["ok"].get<bool>()) << body.dump() << " -> " << r.dump();
        // A reply without an error text gives an empty string, so the caller's search for a
        // message fails as an ordinary expectation.
        return r.value("error", "");
    }
};

TEST_F(DriverTest, FindsObjectsByPathWithIndexesAndListsChildren) {
    EXPECT_EQ(ok({{"cmd", "children"}, {"path", "Canvas/rows"}}),
              (json{"item_", "spacer", "item_", "item_"}));
    EXPECT_EQ(ok({{"cmd", "find"}, {"path", "Canvas/rows/item_"}}),
              (json{{"exists", true}, {"active", false}, {"activeInHierarchy", false}}));
    EXPECT_EQ(ok({{"cmd", "find"}, {"path", "Canvas/rows/item_[2]"}})["active"], true);
    // Only three children are named item_, so index 3 is past the end. The find request still
    // succeeds and reports the absence in its result.
    EXPECT_EQ(ok({{"cmd", "find"}, {"path", "Canvas/rows/item_[3]"}})["exists"], false);
    EXPECT_EQ(ok({{"cmd", "get"}, {"path", "Canvas/rows/item_[2]"}, {"what", "localPosition"}}),
              (json{1.5, 2.0, 3.0}));
    // World values fold in the parent's turn and scale; local ones do not.
    world.find("Canvas/rows")->transform().setLocalEulerAngles({0, 90, 0});
    world.find("Canvas/rows")->transform().setLocalScale({2, 2, 2});
    const std::string item = "Canvas/rows/item_[2]";
    world.find(item)->transform().setLocalEulerAngles({10, 0, 0});
    // The parent's quarter turn about y takes (1.5, 2, 3) to (3, 2, -1.5), and its scale of 2
    // makes that (6, 4, -3).
    json p = ok({{"cmd", "get"}, {"path", item}, {"what", "position"}});
    EXPECT_NEAR(p[0].get<double>(), 6.0, 1e-5);
    EXPECT_NEAR(p[2].get<double>(), -3.0, 1e-5);
    // The parent's 90 degrees about y joins the item's own 10 about x in the world angles, while
    // localEuler below keeps just the 10.
    json e = ok({{"cmd", "get"}, {"path", item}, {"what", "euler"}});
    EXPECT_NEAR(e[0].get<double>(), 10.0, 1e-3);
    EXPECT_NEAR(e[1].get<double>(), 90.0, 1e-3);
    json le = ok({{"cmd", "get"}, {"path", item}, {"what", "localEuler"}});
    EXPECT_NEAR(le[0].get<double>(), 10.0, 1e-3);
    EXPECT_NEAR(le[1].get<double>(), 0.0, 1e-3);
    EXPECT_EQ(ok({{"cmd", "get"}, {"path", "Canvas/rows"}, {"what", "scale"}}), (json{2.0, 2.0, 2.0}));
    EXPECT_EQ(ok({{"cmd", "get"}, {"path", "Main Camera"}, {"what", "fov"}}), 40.0);
    EXPECT_EQ(ok({{"cmd", "get"}, {"path", "Main Camera"}, {"what", "position"}}), (json{0.0, 0.0, -10.0}));
    // A point straight ahead of the camera lands in the middle of the screen.
    EXPECT_EQ(ok({{"cmd", "get"}, {"path", "GameData"}, {"what", "screen"}}), (json{960.0, 540.0}));
    // Two different refusals: a known property whose component the object lacks, and a property
    // name the driver does not know.
    EXPECT_NE(error({{"cmd", "get"}, {"path", "GameData"}, {"what", "fov"}}).find("no Camera"),
              std::string::npos);
    EXPECT_NE(error({{"cmd", "get"}, {"path", "GameData"}, {"what", "smell"}}).find("cannot get"),
              std::string::npos);
}

TEST_F(DriverTest, FieldsPropertiesAndMethodsGoThroughTheReflectionTables) {
    const json at = {{"path", "GameData"}, {"component", "AutomationProbe"}};
    // Merges the extra keys into a copy, so the shared address in at stays the same for each
    // request.
    auto with = [&](json extra) {
        json j = at;
        j.update(extra);
        return j;
    };
    EXPECT_EQ(ok(with({{"cmd", "field"}, {"field", "delay"}})), 0.5);
    // The reply to set_field carries the new value. 0.5 and 0.25 are exact in binary, so plain
    // equality is enough here.
    EXPECT_EQ(ok(with({{"cmd", "set_field"}, {"field", "delay"}, {"value", 0.25}})), 0.25);
    // Text goes through the document parser, as a scene would set it.
    EXPECT_EQ(ok(with({{"cmd", "set_field"}, {"field", "events"}, {"value", "a;b"}})), (json{"a", "b"}));
    // A property runs its setter.
    ok(with({{"cmd", "set_field"}, {"field", "Counter"}, {"value", 5}}));
    EXPECT_EQ(probe->counter, 5);
    ok(with({{"cmd", "call"}, {"method", "Record"}, {"arg", "hello"}}));
    // Four entries: a and b from the text, counter=5 left by the property's setter, and hello from
    // Record.
    EXPECT_EQ(ok(with({{"cmd", "call"}, {"method", "Count"}})), 4);
    EXPECT_EQ(ok(with({{"cmd", "field"}, {"field", "events"}})), (json{"a", "b", "counter=5", "hello"}));

    // Each request is paired with a part of the message it must produce. The out-of-range numbers
    // lie beyond the 32-bit limits of -2147483648 and 2147483647, and come as a double, as text
    // and as a 64-bit integer. The last two entries differ in that Camera is a real type GameData
    // does not carry, while Wombat is no type at all.
    const std::pair<json, std::string> bad[] = {
        {with({{"cmd", "field"}, {"field", "nope"}}), "has no field \"nope\""},
        {with({{"cmd", "call"}, {"method", "Nope"}}), "has no method \"Nope\""},
        {with({{"cmd", "call"}, {"method", "Clear"}, {"arg", 1}}), "takes no argument"},
        {with({{"cmd", "call"}, {"method", "AddToCounter"}, {"arg", "lots"}}), "expected a number"},
        {with({{"cmd", "set_field"}, {"field", "delay"}, {"value", "soon"}}), "expected a number"},
        {with({{"cmd", "set_field"}, {"field", "delay"}}), "missing argument \"value\""},
        // Numbers an int cannot hold are refused, not wrapped.
        {with({{"cmd", "set_field"}, {"field", "Counter"}, {"value", 1e300}}), "out of range"},
        {with({{"cmd", "set_field"}, {"field", "Counter"}, {"value", "-3e9"}}), "out of range"},
        {with({{"cmd", "set_field"}, {"field", "Counter"}, {"value", 3000000000LL}}), "out of range"},
        {with({{"cmd", "call"}, {"method", "AddToCounter"}, {"arg", 3e9}}), "out of range"},
        {{{"cmd", "field"}, {"path", "GameData"}, {"component", "Camera"}, {"field", "depth"}},
         "has no Camera"},
        {{{"cmd", "field"}, {"path", "GameData"}, {"component", "Wombat"}, {"field", "x"}},
         "no component type"},
    };
    for (const auto& [body, message] : bad)
        EXPECT_NE(error(body).find(message), std::string::npos) << body.dump();
    // Neither the unreadable value nor the missing one may disturb the 0.25 set earlier.
    EXPECT_EQ(probe->delay, 0.25f);
    EXPECT_EQ(probe->counter, 5);  // the refused call did not run
}

TEST_F(DriverTest, AFailingCallEndsOnlyThatRequest) {
    pwtest::ExpectLogError failing("the probe was asked to fail");
    std::vector<std::string> lines;
    pw::log::setListener([&](pw::LogLevel level, const std::string& line) {
        if (level == pw::LogLevel::Error) lines.push_back(line);
    });
    EXPECT_NE(
        error({{"cmd", "call"}, {"path", "GameData"}, {"component", "AutomationProbe"}, {"method", "Fail"}})
            .find("asked to fail"),
        std::string::npos);
    // The same failure from a delayed call is logged with the object's path; frames go on.
    probe->invoke("Fail", 0.0);
    // Queued after the failing call with the same zero delay, so its event proves that one
    // exception does not stop the calls behind it.
    probe->invoke("Delayed", 0.0);
    EXPECT_EQ(ok({{"cmd", "step"}, {"frames", 2}})["frames"], 2);
    // The listener holds a reference to the local lines, so it has to go before the test returns,
    // including an early return from the ASSERT below.
    pw::log::setListener(nullptr);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"delayed"}));
    // The first line comes from the direct call and the second from the delayed one, which is why
    // the object's path is looked for in lines[1].
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("GameData: AutomationProbe.Fail failed: the probe was asked to fail"),
              std::string::npos)
        << lines[1];
}

TEST_F(DriverTest, PauseAndResumeReachComponentsBeforeTheReply) {
    // No step is sent in this test, so the probe's events can come only from the handling of the
    // requests themselves.
    ok({{"cmd", "pause"}});
    EXPECT_EQ(probe->events, (std::vector<std::string>{"pause"}));
    EXPECT_TRUE(world.paused());
    ok({{"cmd", "resume"}});
    EXPECT_EQ(probe->events.back(), "resume");
    ok({{"cmd", "quit"}});
    EXPECT_EQ(probe->events.back(), "quit");
    // Quitting is recorded as a request on the driver; handle() still returns a normal reply.
    EXPECT_TRUE(driver.quitRequested());
}

}  // namespace
