/*
 * Drives pw::Input through its queue, as a window loop would, and checks both the state a game
 * polls and the events that components receive. Queued input takes effect when the world is
 * stepped, so a test queues, calls frame() and then looks. A logging component writes each event
 * as "name:event" into one list shared by the fixture, which lets a test compare the exact order
 * across objects. Presses are resolved against colliders seen by the camera and against hit
 * testers for the interface, at first a stub rectangle and later a real canvas. A hit tester that
 * lives in a test body has to be removed before the test ends, because the input service belongs
 * to the world and outlives it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/camera.h"
#include "platform/scene/world.h"
#include "support/log_expect.h"

namespace {

// Writes down every pointer event its object receives.
class PointerLog : public pw::Component {
    PW_COMPONENT(PointerLog)
public:
    // Borrowed from the fixture, not owned. While it is null the component receives events but
    // writes nothing.
    std::vector<std::string>* out = nullptr;
    void onPointerDown(const pw::PointerEvent&) override { note("down"); }
    void onPointerUp(const pw::PointerEvent&) override { note("up"); }
    void onPointerClick(const pw::PointerEvent&) override { note("click"); }
    void onBeginDrag(const pw::PointerEvent&) override { note("begin"); }
    void onDrag(const pw::PointerEvent& e) override {
        note("drag");
        lastDelta = e.delta;
    }
    void onEndDrag(const pw::PointerEvent&) override { note("end"); }
    // Comes with presses on a collider, between down and up, and is absent when the interface
    // takes the press. The tests use that to tell the two apart.
    void onMouseDown() override { note("mouse"); }
    // Holds the movement of the latest drag event; earlier ones are overwritten.
    glm::vec2 lastDelta{0.0f};

private:
    void note(const char* what) {
        if (out) out->push_back(gameObject().name() + ":" + what);
    }
};
PW_REFLECT(PointerLog) {}

// Stands in for the interface: one rectangle of screen that takes presses.
class StubInterface : public pw::PointerHitTester {
public:
    // While this is null the stub takes no press, wherever the rectangle lies.
    pw::GameObject* object = nullptr;
    // Left, top, width and height in screen pixels, not two corners.
    glm::vec4 rect{0, 0, 0, 0};
    int hitPriority() const override { return 0; }
    bool hitTest(pw::World&, glm::vec2 p, pw::PointerHit& hit) override {
        // The edges count as inside. With {900, 500, 120, 80} the area runs from 900 to 1020 and
        // from 500 to 580, so the screen centre (960, 540) is hit. An all-zero rectangle still
        // covers the single point (0, 0).
        if (!object || p.x < rect.x || p.y < rect.y || p.x > rect.x + rect.z || p.y > rect.y + rect.w)
            return false;
        hit.object = object;
        hit.interface = true;
        return true;
    }
};

// A 1920x1080 screen, a camera at the origin looking along +z, and helpers
// that press like a finger through the queue.
struct InputScene : ::testing::Test {
    pw::World world;
    std::vector<std::string> events;
    // Refers to a service inside world, so world has to be declared above it: members are
    // initialised in the order of their declaration.
    pw::Input& input = world.service<pw::Input>();
    const glm::vec2 centre{960, 540};

    void SetUp() override {
        auto* cam = world.createObject("Main Camera");
        cam->tag = "MainCamera";
        cam->addComponent<pw::Camera>();
    }
    // Makes an object that can be pressed and that logs. The position is the middle of the box:
    // with the default size, one placed at z 5 has its front face at 4.5.
    pw::GameObject* box(const std::string& name, glm::vec3 at, glm::vec3 size = glm::vec3(1.0f)) {
        auto* g = world.createObject(name);
        g->transform().setPosition(at);
        g->addComponent<pw::BoxCollider>()->size = size;
        g->addComponent<PointerLog>()->out = &events;
        return g;
    }
    void frame() { world.step(1.0 / 60.0); }
    // Queues press and release together, so the whole tap is handled in a single frame.
    void tap(glm::vec2 at) {
        input.queuePointerDown(at);
        input.queuePointerUp(at);
        frame();
    }
};

// Both boxes lie on the line through the screen centre. The far one is larger and was created
// first, so neither size nor creation order can explain why the near one wins.
TEST_F(InputScene, TapHitsTheNearestColliderAndReportsIt) {
    box("far", {0, 0, 10}, glm::vec3(4.0f));
    box("near", {0, 0, 5});
    tap(centre);
    EXPECT_EQ(input.lastPressName(), "near");
    EXPECT_EQ(events, (std::vector<std::string>{"near:down", "near:mouse", "near:up", "near:click"}));
    EXPECT_FALSE(input.lastPress().interface);
    // The point is on the surface that was hit, not the middle of the box: 5 minus half the size
    // of 1 is 4.5.
    EXPECT_NEAR(input.lastPress().point.z, 4.5f, 1e-4f);

    events.clear();
    tap({10, 10});  // nothing there
    // A press that hits nothing replaces the previous result, so "near" must not linger as the
    // last press.
    EXPECT_EQ(input.lastPress().object, nullptr);
    EXPECT_FALSE(input.lastPressTaken());
    EXPECT_EQ(input.lastPressName(), "");
    EXPECT_TRUE(events.empty());
}

TEST_F(InputScene, PressAndReleaseInOneFrameReadAsAPress) {
    box("b", {0, 0, 5});
    // The start values are the opposite of what is expected, so a value that was not read would
    // fail the test.
    bool sawDown = false, sawUp = false, heldAfter = true;
    input.queuePointerDown(centre);
    input.queuePointerUp(centre);
    frame();
    sawDown = input.pointerDown();
    sawUp = input.pointerUp();
    heldAfter = input.pointerHeld();
    EXPECT_TRUE(sawDown);
    EXPECT_TRUE(sawUp);
    // Down and up are reports about this frame, while held is the state at its end. A quick tap
    // therefore shows both events and no hold.
    EXPECT_FALSE(heldAfter);
    EXPECT_TRUE(input.anyDown());
    EXPECT_EQ(input.pointerPosition(), centre);
    frame();
    EXPECT_FALSE(input.pointerDown());
    EXPECT_FALSE(input.pointerUp());
    EXPECT_FALSE(input.anyDown());
}

// Two complete taps in the queue must not be merged into one frame, or the game would see a single
// press. A tap on a collider logs four entries (down, mouse, up, click), so the count goes 4, then
// 8, and the third frame has no press.
TEST_F(InputScene, TwoTapsQueuedTogetherTakeTwoFrames) {
    box("b", {0, 0, 5});
    for (int i = 0; i < 2; ++i) {
        input.queuePointerDown(centre);
        input.queuePointerUp(centre);
    }
    frame();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(events.size(), 4u);
    frame();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(events.size(), 8u);
    frame();
    EXPECT_FALSE(input.pointerDown());
}

TEST_F(InputScene, InterfaceBlocksTheHouseBehindIt) {
    box("sofa", {0, 0, 5});
    auto* button = world.createObject("eat");
    button->addComponent<PointerLog>()->out = &events;
    StubInterface ui;
    ui.object = button;
    // Covers the screen centre, where the sofa is too. Both could take the tap, and the interface
    // has to win.
    ui.rect = {900, 500, 120, 80};
    input.addHitTester(&ui);

    tap(centre);
    EXPECT_EQ(input.lastPressName(), "eat");
    EXPECT_TRUE(input.lastPress().interface);
    // The interface's press is no collider press: no onMouseDown.
    EXPECT_EQ(events, (std::vector<std::string>{"eat:down", "eat:up", "eat:click"}));

    // Moving without pressing is enough to update what the pointer is over.
    input.queuePointerMove(centre);
    frame();
    EXPECT_TRUE(input.isPointerOverInterface());
    input.queuePointerMove({100, 100});
    frame();
    EXPECT_FALSE(input.isPointerOverInterface());

    // Shrinks the rectangle to the corner while the tester stays registered, so the next tap falls
    // through to the collider.
    ui.rect = {0, 0, 0, 0};
    events.clear();
    tap(centre);
    EXPECT_EQ(input.lastPressName(), "sofa");
    // ui is a local variable while the input service lives on in the fixture's world, so it must
    // be taken out here.
    input.removeHitTester(&ui);
}

// Follows one press through four moves. 4 pixels stay a tap; 30 pixels start the drag, giving
// begin and drag in the same frame; the move to 40 gives another drag, and the release at 60 a
// last one before up and end. No click follows.
TEST_F(InputScene, DragBeginsPastTheThresholdAndCancelsTheClick) {
    box("sponge", {0, 0, 5});
    input.queuePointerDown(centre);
    frame();
    input.queuePointerMove(centre + glm::vec2(4, 0));  // within the threshold: still a tap
    frame();
    EXPECT_FALSE(input.dragging());
    input.queuePointerMove(centre + glm::vec2(30, 0));
    frame();
    EXPECT_TRUE(input.dragging());
    EXPECT_EQ(input.pressedObject()->name(), "sponge");
    input.queuePointerMove(centre + glm::vec2(40, 5));
    frame();
    EXPECT_EQ(events.back(), "sponge:drag");
    input.queuePointerUp(centre + glm::vec2(60, 5));
    frame();
    // The release catches the drag up with where the pointer was let go.
    EXPECT_EQ(events, (std::vector<std::string>{"sponge:down", "sponge:mouse", "sponge:begin", "sponge:drag",
                                                "sponge:drag", "sponge:drag", "sponge:up", "sponge:end"}));
    auto* log = world.find("sponge")->getComponent<PointerLog>();
    // From the last move at (40, 5) to the release at (60, 5) is (20, 0): the delta is measured
    // from the previous event, not from the press.
    EXPECT_EQ(log->lastDelta, glm::vec2(20, 0));
    EXPECT_EQ(input.pressedObject(), nullptr);
}

TEST_F(InputScene, ReleaseOverAnotherObjectIsNoClick) {
    box("left", {-1, 0, 5});
    box("right", {1, 0, 5});
    // The screen positions come from the camera, so the presses land on the boxes without the test
    // having to know its field of view.
    const glm::vec2 left = world.service<pw::CameraRegistry>().main()->worldToScreenPoint({-1, 0, 5});
    const glm::vec2 right = world.service<pw::CameraRegistry>().main()->worldToScreenPoint({1, 0, 5});
    input.queuePointerDown(left);
    frame();
    // Moved only on the release frame, and only a little: not a drag, not a click either.
    input.queuePointerUp(left + glm::vec2(8, 0));
    frame();
    EXPECT_EQ(events.back(), "left:click");
    events.clear();
    input.queuePointerDown(left);
    input.queuePointerUp(right);
    frame();
    // Too far for a tap: it became a drag, and a drag never clicks.
    EXPECT_EQ(std::count(events.begin(), events.end(), "left:click"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "right:click"), 0);
}

TEST_F(InputScene, KeysByNameAndTheBackKey) {
    EXPECT_TRUE(input.queueKey("back", true));
    EXPECT_TRUE(input.queueKey("back", false));
    // An unknown name is reported through the result, so the caller can tell that the key was not
    // accepted.
    EXPECT_FALSE(input.queueKey("no such key", true));
    frame();
    EXPECT_TRUE(input.backPressed());
    EXPECT_TRUE(input.keyDown("Escape"));
    EXPECT_TRUE(input.anyDown());
    // Pressed and released within one frame: keyDown is reported, yet nothing is held afterwards.
    // The key named "back" is the same key as Escape.
    EXPECT_FALSE(input.keyHeld(pw::key::Escape));
    frame();
    EXPECT_FALSE(input.backPressed());

    struct Case {
        const char* name;
        int key;
    };
    // Letters map to their lower-case character, so "a" and "A" are one key, and "esc" is accepted
    // as a short form.
    for (const Case& c : {Case{"space", pw::key::Space}, Case{"F11", pw::key::F11}, Case{"a", 'a'},
                          Case{"A", 'a'}, Case{"Return", pw::key::Return}, Case{"esc", pw::key::Escape}})
        EXPECT_EQ(pw::key::fromName(c.name), c.key) << c.name;

    // Follows one key through its life: down for a single frame, held until the release arrives,
    // then up.
    input.queueKey("space", true);
    frame();
    EXPECT_TRUE(input.keyDown(pw::key::Space));
    frame();
    EXPECT_FALSE(input.keyDown(pw::key::Space));
    EXPECT_TRUE(input.keyHeld(pw::key::Space));
    input.queueKey("space", false);
    frame();
    EXPECT_TRUE(input.keyUp(pw::key::Space));
}

TEST_F(InputScene, MultiTouchOffIgnoresASecondFinger) {
    input.setMultiTouchEnabled(false);
    input.queuePointerDown({100, 100}, 0);
    // The second finger must leave no trace while multi-touch is off: it is not counted and has no
    // press of its own.
    input.queuePointerDown({500, 500}, 1);
    frame();
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_FALSE(input.pointerDown(1));
    input.queuePointerUp({100, 100}, 0);
    frame();
    // A finger lifted in this frame no longer counts, although its release is part of the same
    // frame.
    EXPECT_EQ(input.touchCount(), 0);

    input.setMultiTouchEnabled(true);
    input.queuePointerDown({100, 100}, 0);
    input.queuePointerDown({500, 500}, 1);
    frame();
    EXPECT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.pointerPosition(1), glm::vec2(500, 500));
}

// A handler that destroys its own object and replaces the scene must not
// take the dispatch down with it.
class SelfDestruct : public pw::Component {
    PW_COMPONENT(SelfDestruct)
public:
    // Destroys the pressed object and tries to change the scene while its event is still being
    // delivered.
    void onPointerDown(const pw::PointerEvent&) override {
        world().destroy(&gameObject());
        world().loadSceneNow("missing");  // fails and logs; the scene stays
    }
    // In a normal tap this follows onPointerDown, so it may ask to destroy an object that is
    // already on its way out.
    void onMouseDown() override { world().destroy(&gameObject()); }
};
PW_REFLECT(SelfDestruct) {}

TEST_F(InputScene, HandlersMayDestroyWhatWasPressed) {
    pwtest::ExpectLogError missing("cannot load scene \"missing\"");
    auto* g = box("bomb", {0, 0, 5});
    g->addComponent<SelfDestruct>();
    tap(centre);
    EXPECT_EQ(world.find("bomb"), nullptr);
    // The pointer to the destroyed object must be null, while the name and the fact that something
    // took the press remain. Code that polls after the frame can still learn what was tapped.
    EXPECT_EQ(input.lastPress().object, nullptr);
    EXPECT_TRUE(input.lastPressTaken());
    EXPECT_EQ(input.lastPressName(), "bomb");
}

}  // namespace

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {

TEST_F(InputScene, TheRealInterfaceBlocksTapsOnTheHouse) {
    box("tv_keting", {0, 0, 5});
    auto* canvas = world.createObject("Canvas");
    canvas->addComponent<pw::Canvas>();
    canvas->addComponent<pw::RectTransform>();
    auto* eat = world.createObject("eat", canvas);
    // No position is set, so the test relies on the default placement to put this 200 by 100
    // rectangle over the screen centre.
    eat->addComponent<pw::RectTransform>()->sizeDelta = {200, 100};
    eat->addComponent<pw::Image>();
    eat->addComponent<PointerLog>()->out = &events;
    frame();  // lays the interface out

    tap(centre);
    EXPECT_EQ(input.lastPressName(), "eat");
    EXPECT_TRUE(input.lastPress().interface);
    EXPECT_EQ(events, (std::vector<std::string>{"eat:down", "eat:up", "eat:click"}));
    EXPECT_TRUE(input.isPointerOverInterface());

    // An inactive element must stop taking presses, so the same tap now reaches the collider
    // behind it.
    eat->setActive(false);
    tap(centre);
    EXPECT_EQ(input.lastPressName(), "tv_keting");
    EXPECT_FALSE(input.isPointerOverInterface());
}

TEST_F(InputScene, LosingFocusLetsGoOfEverything) {
    box("zaojin", {0, 0, 5});
    input.queuePointerDown(centre);
    input.queueKey("space", true);
    frame();
    // Ends the press and the held key together, without a position to release at. Up is delivered
    // so that objects can reset, but a click would trigger an action nobody asked for.
    input.queueReleaseAll();
    frame();
    EXPECT_TRUE(input.pointerUp());
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_TRUE(input.keyUp(pw::key::Space));
    // The press ends, but the player clicked nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"zaojin:down", "zaojin:mouse", "zaojin:up"}));

    // A press whose release never came ends quietly when the next one begins.
    events.clear();
    input.queuePointerDown(centre);
    frame();
    // A second press for a finger that is already down. The old press is closed first, with up and
    // no click, so that each down still has its up.
    input.queuePointerDown(centre);
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"zaojin:down", "zaojin:mouse", "zaojin:up", "zaojin:down",
                                                "zaojin:mouse"}));
}

}  // namespace

#include <cmath>

#include "platform/log/log.h"

namespace {

// One press with a coordinate that is not a number, one from finger 42 and one at infinity: each
// is dropped and accounts for one log line, three in all.
TEST_F(InputScene, StrangePointerEventsAreDroppedWithALogLine) {
    std::vector<std::string> lines;
    pw::log::setListener([&](pw::LogLevel, const std::string& line) { lines.push_back(line); });
    input.queuePointerDown({std::nanf(""), 10});
    input.queuePointerDown({10, 10}, 42);
    input.queuePointerDown({INFINITY, 10});
    frame();
    // The listener refers to the local lines, so it must be unset before the test returns.
    pw::log::setListener(nullptr);
    EXPECT_FALSE(input.pointerDown());
    EXPECT_FALSE(input.pointerHeld(42));
    EXPECT_EQ(lines.size(), 3u);
    // A release with no press before it is nothing.
    input.queuePointerUp({5, 5});
    frame();
    EXPECT_FALSE(input.pointerUp());
    // The release is no event, but the position it carried is still taken over.
    EXPECT_EQ(input.pointerPosition(), glm::vec2(5, 5));
}

}  // namespace

namespace {

// A house prop whose tap opens a panel right under the pointer.
class OpensPanel : public pw::Component {
    PW_COMPONENT(OpensPanel)
public:
    // Set by the test and not owned; onMouseDown uses it unchecked, so it must be set before the
    // first tap.
    StubInterface* ui = nullptr;
    // Covers the whole 1920 by 1080 screen while the press is still being delivered, including the
    // point being pressed.
    void onMouseDown() override { ui->rect = {0, 0, 1920, 1080}; }
};
PW_REFLECT(OpensPanel) {}

TEST_F(InputScene, APanelOpenedByThePressDoesNotTakeThatPressBack) {
    StubInterface ui;
    // The stub starts with an empty rectangle, so the press first goes through to the collider
    // behind it.
    ui.object = world.createObject("panel");
    input.addHitTester(&ui);
    box("shafa", {0, 0, 5})->addComponent<OpensPanel>()->ui = &ui;
    tap(centre);
    // The target is settled before the handlers run. If it were looked up again afterwards, the
    // panel would take the tap that opened it.
    EXPECT_EQ(input.lastPressName(), "shafa");
    EXPECT_FALSE(input.isPointerOverInterface());  // as the game's update sees it this frame
    frame();
    EXPECT_TRUE(input.isPointerOverInterface());  // from the next frame on, the panel is there
    input.removeHitTester(&ui);
}

}  // namespace
