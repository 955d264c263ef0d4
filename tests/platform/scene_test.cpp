/*
 * Drives a scene world through component hooks, path lookup, deferred destruction, delayed calls,
 * reflection and transforms. Component hooks append "label:hook" lines to a vector owned by the
 * fixture, reached through one global pointer, so a test changes the scene, steps the world by a
 * frame and compares the order of the lines. Transform tests build a world of their own and
 * compare with values worked out by hand or with a fresh product of local matrices. The last test
 * uses a second component that throws from a chosen hook and checks that the other components keep
 * the same step counts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/reflect/reflect.h"
#include "platform/scene/math.h"
#include "platform/scene/world.h"
#include "support/log_expect.h"

namespace {

// Set only between SetUp and TearDown of SceneTest. Hooks that run while the fixture's world is
// being destroyed come after TearDown, find null here and record nothing.
std::vector<std::string>* g_events = nullptr;

class Recorder : public pw::Component {
    PW_COMPONENT(Recorder)
public:
    std::string label = "r";
    int hits = 0;
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void Hit() {
        ++hits;
        note("Hit");
    }
    // Records no event, so a test sees its effect through hits alone.
    void HitBy(int n) { hits += n; }

private:
    // Reads label at the moment of the call: lines written during addComponent still carry "r",
    // even if the test renames the component right after.
    void note(const char* what) {
        if (g_events) g_events->push_back(label + ":" + what);
    }
};

// These names are what invoke, findField and reflect::call look up. The tests count on "Nope" and
// "Missing" staying unregistered.
PW_REFLECT(Recorder) {
    r.field("label", &Recorder::label);
    r.field("hits", &Recorder::hits);
    r.method("Hit", &Recorder::Hit);
    r.method("HitBy", &Recorder::HitBy);
}

struct SceneTest : ::testing::Test {
    // Declared before world, so it is destroyed after it.
    std::vector<std::string> events;
    pw::World world;
    void SetUp() override { g_events = &events; }
    void TearDown() override { g_events = nullptr; }
};

TEST_F(SceneTest, LifecycleRunsInOrderAndUpdatesSkipInactive) {
    auto* a = world.createObject("a");
    auto* r = a->addComponent<Recorder>();
    // The object is active, so awake and enable run inside addComponent; start waits for the first
    // step.
    EXPECT_EQ(events, (std::vector<std::string>{"r:awake", "r:enable"}));
    world.step(1 / 60.0);
    EXPECT_EQ(events.back(), "r:update");
    // Indexes 0 and 1 were filled by addComponent, so start is the first thing the step adds, and
    // update comes after it in the same frame.
    EXPECT_EQ(events[2], "r:start");
    events.clear();
    a->setActive(false);
    world.step(1 / 60.0);
    // Switching the object off disables the component once, and the step adds no update.
    EXPECT_EQ(events, (std::vector<std::string>{"r:disable"}));
    events.clear();
    a->setActive(true);
    r->setEnabled(false);
    world.step(1 / 60.0);
    // Activation enables the component, which was still enabled itself, then setEnabled disables
    // it. Neither awake nor start runs a second time.
    EXPECT_EQ(events, (std::vector<std::string>{"r:enable", "r:disable"}));
}

TEST_F(SceneTest, InactiveObjectAwakesOnFirstActivation) {
    auto tree = std::make_unique<pw::GameObject>("root");
    auto* child = tree->createChild("child");
    // Has to come before addComponent: on an active object the hooks could run earlier than the
    // activation this test is about.
    child->setActive(false);
    child->addComponent<Recorder>();
    auto* root = world.adopt(std::move(tree));
    EXPECT_TRUE(events.empty());
    // The first activation runs the hooks that both addComponent and adopt held back.
    root->find("child")->setActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"r:awake", "r:enable"}));
}

TEST_F(SceneTest, FindByPathReachesInactiveChildrenAndIndexes) {
    auto* root = world.createObject("Canvas");
    auto* ui = root->createChild("MainUI");
    ui->setActive(false);
    ui->createChild("item_")->tag = "first";
    ui->createChild("item_")->tag = "second";
    // A name without an index means the first sibling of that name. Indexes count from zero, so
    // [1] is the second item and [2] is past the end and gives null.
    EXPECT_EQ(world.find("Canvas/MainUI/item_"), ui->child(0));
    EXPECT_EQ(world.find("Canvas/MainUI/item_[1]"), ui->child(1));
    EXPECT_EQ(world.find("Canvas/MainUI/item_[2]"), nullptr);
    EXPECT_EQ(world.find("Canvas/Nope"), nullptr);
    // The items were not switched off themselves; their parent MainUI was, and that is enough to
    // hide them from a search by name.
    EXPECT_EQ(world.findByName("item_"), nullptr);  // inactive
    // The path carries no index, so both items report the same one, and looking it up again would
    // give the first.
    EXPECT_EQ(ui->child(1)->path(), "Canvas/MainUI/item_");
}

TEST_F(SceneTest, DestroyHappensAtEndOfFrameAndDropsDelayedCalls) {
    auto* a = world.createObject("a");
    auto* r = a->addComponent<Recorder>();
    // Due at 0.5 s. The loop below runs for a full second, so the call would show up if it
    // outlived its object.
    r->invoke("Hit", 0.5);
    world.destroy(a);
    // destroy only marks the object; it can be found until the step ends.
    EXPECT_NE(world.find("a"), nullptr);
    world.step(1 / 60.0);
    EXPECT_EQ(world.find("a"), nullptr);
    EXPECT_NE(std::find(events.begin(), events.end(), "r:destroy"), events.end());
    for (int i = 0; i < 60; ++i) world.step(1 / 60.0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "r:Hit"), 0);
}

TEST_F(SceneTest, DelayedCallsRunInScheduleOrder) {
    pwtest::ExpectLogError unknown("delayed call of unknown method Recorder.Nope");
    auto* a = world.createObject("a");
    auto* r1 = a->addComponent<Recorder>();
    r1->label = "one";
    auto* r2 = a->addComponent<Recorder>();
    r2->label = "two";
    // Scheduled against the order in which the components were added, with equal delays, so the
    // expected result can only come from the order of the invoke calls.
    r2->invoke("Hit", 0.1);
    r1->invoke("Hit", 0.1);
    r1->invoke("Nope", 0.1);  // logged, nothing else
    events.clear();
    // Five steps reach 5/60 = 0.083 s, short of 0.1. The next two reach 7/60 = 0.117 s, so
    // rounding near the sixth step, 6/60 = 0.1, does not matter.
    for (int i = 0; i < 5; ++i) world.step(1 / 60.0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "one:Hit"), 0);
    for (int i = 0; i < 2; ++i) world.step(1 / 60.0);
    std::vector<std::string> hits;
    for (auto& e : events)
        if (e.find(":Hit") != std::string::npos) hits.push_back(e);
    EXPECT_EQ(hits, (std::vector<std::string>{"two:Hit", "one:Hit"}));
}

TEST_F(SceneTest, ReflectionReadsSetsAndCalls) {
    pwtest::ExpectLogError missing("no method Recorder.Missing");
    auto* r = world.createObject("a")->addComponent<Recorder>();
    const pw::TypeInfo* t = pw::reflect::findType("Recorder");
    ASSERT_NE(t, nullptr);
    std::string error;
    EXPECT_TRUE(t->findField("hits")->set(*r, pw::Value::integer(4), error));
    EXPECT_EQ(r->hits, 4);
    // A text that is no number is refused and hits stays 4, which the sum below depends on.
    EXPECT_FALSE(t->findField("hits")->set(*r, pw::Value::string("x"), error));
    // The string "3" is converted to the int parameter: 4 + 3 = 7.
    EXPECT_TRUE(pw::reflect::call(*r, "HitBy", pw::Value::string("3")));
    EXPECT_EQ(r->hits, 7);
    EXPECT_FALSE(pw::reflect::call(*r, "Missing"));
    // "enabled" is not among the fields registered for Recorder above, yet its type information
    // has it.
    EXPECT_EQ(t->findField("enabled")->get(*r).asBool(), true);
}

TEST(TransformTest, EulerOrderIsZThenXThenY) {
    pw::World world;
    auto* cam = world.createObject("cam");
    cam->transform().setLocalEulerAngles({10, 0, 0});
    const glm::vec3 f = cam->transform().forward();
    // A positive turn about x tips the view down: y = -sin 10° = -0.174, and z = cos 10° = 0.985.
    EXPECT_NEAR(f.y, -std::sin(glm::radians(10.0f)), 1e-5);
    EXPECT_GT(f.z, 0.98f);
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(350, 90.5f, 5), glm::vec3(45, 270, 180)}) {
        const glm::quat q = pw::eulerToQuat(e);
        // Compares rotations rather than angles, since different angles can give one rotation; q
        // and -q also stand for the same one, so either passes.
        EXPECT_TRUE(pw::approxEqual(pw::eulerToQuat(pw::quatToEuler(q)), q) ||
                    pw::approxEqual(pw::eulerToQuat(pw::quatToEuler(q)), -q));
    }
    cam->transform().setLocalEulerAngles({0, 90, 0});
    // Forward is +z at rest, and a quarter turn about y takes it to +x.
    EXPECT_TRUE(pw::approxEqual(cam->transform().forward(), glm::vec3(1, 0, 0)));
}

TEST(TransformTest, WorldPositionStaysWhenReparented) {
    pw::World world;
    auto* a = world.createObject("a");
    a->transform().setPosition({1, 2, 3});
    a->transform().setLocalEulerAngles({0, 90, 0});
    auto* b = world.createObject("b");
    b->transform().setPosition({0, 0, 5});
    // Without a second argument the world position is kept, although the new parent is both moved
    // and turned.
    b->setParent(a);
    EXPECT_TRUE(pw::approxEqual(b->transform().position(), glm::vec3(0, 0, 5)));
    EXPECT_EQ(world.find("a/b"), b);
    // Pivot and axis are in world space: (0, 0, 5) turned 90 degrees about y through the origin
    // lands on (5, 0, 0), whatever the parent's own turn.
    b->transform().rotateAround({0, 0, 0}, {0, 1, 0}, 90);
    EXPECT_TRUE(pw::approxEqual(b->transform().position(), glm::vec3(5, 0, 0)));
}

namespace {
// The world matrix worked out afresh from the chain of parents.
glm::mat4 chainProduct(const pw::GameObject& g) {
    // Climbs to the root and multiplies parent * local on the way back. It does not ask for
    // localToWorld, so a stale kept matrix cannot appear on both sides of the comparison.
    const glm::mat4 local = g.transform().localMatrix();
    return g.parent() ? chainProduct(*g.parent()) * local : local;
}
}  // namespace

// World matrices are kept between reads: every change above an object, and
// every move to another parent, must show in the next read.
TEST(TransformTest, KeptWorldMatricesFollowEveryChangeAboveThem) {
    pw::World world;
    auto* root = world.createObject("root");
    auto* mid = root->createChild("mid");
    auto* leaf = mid->createChild("leaf");
    auto* other = world.createObject("other");
    other->transform().setPosition({0, 7, 0});
    leaf->transform().setLocalPosition({1, 0, 0});
    // The changes pile up: each starts from the scene the one before it left, so their order is
    // part of the test.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"root moves",
         [&] {
             root->transform().setLocalPosition({3, 0, 0});
         }},
        {"root turns",
         [&] {
             root->transform().setLocalEulerAngles({0, 90, 0});
         }},
        {"mid scales",
         [&] {
             mid->transform().setLocalScale({2, 2, 2});
         }},
        {"mid turns in place",
         [&] {
             mid->transform().rotate({0, 0, 30});
         }},
        {"mid set in world space",
         [&] {
             mid->transform().setPosition({0, 1, 0});
         }},
        {"root looks at a point",
         [&] {
             root->transform().lookAt({5, 5, 5});
         }},
        {"mid moves under other", [&] { mid->setParent(other, false); }},
        {"mid becomes a root", [&] { mid->setParent(nullptr, false); }},
        {"mid goes back under root", [&] { mid->setParent(root); }},
        {"other moves with nothing under it",
         [&] {
             other->transform().translate({1, 1, 1});
         }},
        {"root moves again",
         [&] {
             root->transform().setLocalPosition({-2, 0, 4});
         }},
    };
    for (const auto& [what, change] : changes) {
        (void)leaf->transform().localToWorld();  // read, so a kept matrix exists
        change();
        // Exact equality, with no tolerance: the kept matrix has to come from the same products in
        // the same order as chainProduct.
        EXPECT_EQ(leaf->transform().localToWorld(), chainProduct(*leaf)) << what;
        EXPECT_EQ(mid->transform().localToWorld(), chainProduct(*mid)) << what;
    }
    // A detached tree read before it is placed under a turned parent.
    auto tree = std::make_unique<pw::GameObject>("tree");
    // Stays valid after the tree is moved into the world, because only the owning pointer changes
    // hands.
    pw::GameObject* branch = tree->createChild("branch");
    branch->transform().setLocalPosition({0, 0, 2});
    (void)branch->transform().localToWorld();
    // branch was last read when tree had no parent. Now root, mid and leaf stand above it, so that
    // kept matrix no longer holds.
    world.adopt(std::move(tree), leaf);
    EXPECT_EQ(branch->transform().localToWorld(), chainProduct(*branch));
}

}  // namespace

namespace {

// Throws from the hook named by `fails`; counts the steps it ran.
class Faulty : public pw::Component {
    PW_COMPONENT(Faulty)
public:
    // Empty means that no hook throws.
    std::string fails;
    int updates = 0, fixedSteps = 0;
    void update() override {
        // Counted before the throw, so a failing call counts too and the totals can be compared
        // with the healthy component's.
        ++updates;
        if (fails == "update") throw std::runtime_error("broken update");
    }
    void fixedUpdate() override {
        ++fixedSteps;
        if (fails == "fixedUpdate") throw std::runtime_error("broken step");
    }
};

// Nothing is registered, as the test touches the members directly.
PW_REFLECT(Faulty) {}

}  // namespace

// A throwing hook ends only its own call: logged with the object, and every
// other component (and the next frame) runs as before.
TEST_F(SceneTest, AThrowingUpdateOrFixedStepIsLoggedAndTheFrameGoesOn) {
    pwtest::ExpectLogError updateLogged("broken_update: Faulty.update failed");
    pwtest::ExpectLogError stepLogged("broken_step: Faulty.fixedUpdate failed");
    auto* brokenUpdate = world.createObject("broken_update")->addComponent<Faulty>();
    brokenUpdate->fails = "update";
    auto* brokenStep = world.createObject("broken_step")->addComponent<Faulty>();
    brokenStep->fails = "fixedUpdate";
    auto* healthy = world.createObject("healthy")->addComponent<Faulty>();
    // A frame as long as one fixed step gives fixedUpdate a chance to run within three frames.
    for (int frame = 0; frame < 3; ++frame) world.step(world.time().fixedDeltaTime);
    // Without a fixed step the comparison below would pass as 0 == 0.
    ASSERT_GT(healthy->fixedSteps, 0);
    for (const Faulty* f : {brokenUpdate, brokenStep}) {
        EXPECT_EQ(f->updates, healthy->updates);
        EXPECT_EQ(f->fixedSteps, healthy->fixedSteps);
    }
    EXPECT_EQ(healthy->updates, 3);
}
