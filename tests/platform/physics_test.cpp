#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/particle_emitter.h"
#include "platform/physics/physics.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/camera.h"
#include "platform/scene/world.h"

namespace {

// Writes down the contacts its object hears.
class ContactLog : public pw::Component {
    PW_COMPONENT(ContactLog)
public:
    std::vector<std::string>* out = nullptr;
    void onTriggerEnter(pw::Collider& other) override { note("enter " + other.name()); }
    void onTriggerExit(pw::Collider& other) override { note("exit " + other.name()); }
    void onParticleCollision(pw::GameObject& source) override { note("particle " + source.name()); }

private:
    void note(const std::string& what) {
        if (out) out->push_back(gameObject().name() + ": " + what);
    }
};
PW_REFLECT(ContactLog) {}

// Moves its object by a fixed amount every physics step, as a drag would.
class Slide : public pw::Component {
    PW_COMPONENT(Slide)
public:
    glm::vec3 perStep{0.0f};
    void fixedUpdate() override { transform().translate(perStep, pw::Space::World); }
};
PW_REFLECT(Slide) {}

struct PhysicsScene : ::testing::Test {
    pw::World world;
    std::vector<std::string> events;

    template <class C>
    C* body(const std::string& name, glm::vec3 at) {
        auto* g = world.createObject(name);
        g->transform().setPosition(at);
        g->addComponent<ContactLog>()->out = &events;
        return g->addComponent<C>();
    }
    // Steps of exactly one fixed step each.
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step(world.time().fixedDeltaTime);
    }
};

TEST_F(PhysicsScene, AMovingBoxEntersASphereTriggerOnceAndLeaves) {
    auto* patch = body<pw::SphereCollider>("paomo", {0, 0, 0});
    patch->isTrigger = true;
    auto* sponge = body<pw::BoxCollider>("zaojin", {-3, 0, 0});
    sponge->gameObject().addComponent<Slide>()->perStep = {0.25f, 0, 0};
    steps(1);  // components start after the first frame's physics

    steps(8);  // at x = -1: the box's edge meets the sphere
    EXPECT_EQ(events, (std::vector<std::string>{"paomo: enter zaojin", "zaojin: enter paomo"}));
    steps(8);  // through and still touching
    EXPECT_EQ(events.size(), 2u);
    steps(10);  // past x = 1: apart
    EXPECT_EQ(events, (std::vector<std::string>{"paomo: enter zaojin", "zaojin: enter paomo",
                                                "paomo: exit zaojin", "zaojin: exit paomo"}));
}

TEST_F(PhysicsScene, StillCollidersAndOneBodyNeverReportEachOther) {
    auto* cat = body<pw::BoxCollider>("Cat_Bathe", {0, 0, 0});
    // A trigger patch that is the cat's own child, and a still one beside it.
    auto* child = world.createObject("paomop_", &cat->gameObject());
    child->addComponent<ContactLog>()->out = &events;
    child->addComponent<pw::SphereCollider>()->isTrigger = true;
    auto* still = body<pw::SphereCollider>("paomo", {0.5f, 0, 0});
    still->isTrigger = true;
    steps(3);
    // Switching the cat's collider off and on over the still patch stays quiet.
    cat->setEnabled(false);
    steps(2);
    cat->setEnabled(true);
    steps(2);
    EXPECT_TRUE(events.empty());

    // Moving the cat's whole body makes it a mover: the still patch hears it
    // (and its child patch), but the child never hears its own parent.
    // Nor do parts of the cat that move against each other: an ear box sweeping the patch.
    auto* ear = world.createObject("LeftEarBox", &cat->gameObject());
    ear->addComponent<pw::BoxCollider>()->size = glm::vec3(0.2f);
    ear->transform().setLocalPosition({0, 3, 0});
    steps(1);
    ear->transform().setLocalPosition({-0.3f, 0, 0});  // into its own patch, clear of the other
    steps(1);
    EXPECT_TRUE(events.empty());
    world.destroy(ear);
    steps(1);

    cat->transform().translate({0.1f, 0, 0});
    steps(1);
    EXPECT_EQ(events, (std::vector<std::string>{"Cat_Bathe: enter paomo", "paomo: enter Cat_Bathe",
                                                "paomop_: enter paomo", "paomo: enter paomop_"}));
}

TEST_F(PhysicsScene, ACollidersSwitchedBackOnAfterMovingEntersAgain) {
    // A dropped puzzle piece: its collider is off while dragged, on again over the zone.
    auto* zone = body<pw::BoxCollider>("jigsaw_3", {5, 0, 0});
    zone->isTrigger = true;
    auto* piece = body<pw::BoxCollider>("0", {0, 0, 0});
    steps(2);
    piece->setEnabled(false);
    piece->transform().setPosition({5, 0, 0});
    steps(1);
    EXPECT_TRUE(events.empty());
    piece->setEnabled(true);
    steps(1);
    EXPECT_EQ(events, (std::vector<std::string>{"jigsaw_3: enter 0", "0: enter jigsaw_3"}));
}

TEST_F(PhysicsScene, TriggerHandlersMayDestroyAndDisable) {
    // A shot and an enemy: the shot switches its collider off and goes.
    class Shot : public pw::Component {
    public:
        const pw::TypeInfo& typeInfo() const override { return pw::typeOf<pw::Component>(); }
        void onTriggerEnter(pw::Collider&) override {
            getComponent<pw::BoxCollider>()->setEnabled(false);
            world().destroy(&gameObject());
        }
    };
    auto* enemy = body<pw::BoxCollider>("enemy", {2, 0, 0});
    enemy->isTrigger = true;
    auto* shot = body<pw::BoxCollider>("bullet", {0, 0, 0});
    shot->isTrigger = true;
    shot->gameObject().addComponent(std::make_unique<Shot>());
    shot->gameObject().addComponent<Slide>()->perStep = {0.5f, 0, 0};
    steps(6);
    EXPECT_EQ(world.find("bullet"), nullptr);
    // The enemy heard the shot once; the shot was gone before it heard anything more.
    EXPECT_EQ(std::count(events.begin(), events.end(), "enemy: enter bullet"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "enemy: exit bullet"), 0);
}

TEST_F(PhysicsScene, ShapesFollowTheTransformWithScale) {
    struct Case {
        const char* what;
        glm::vec3 scale;
        glm::vec3 euler;
        glm::vec3 probe;  // a ray from here along +x
        bool hits;
    };
    // A box 1 wide, a sphere of radius 0.5, a capsule 2 tall along y; each at the origin.
    const Case cases[] = {
        {"box", {1, 1, 1}, {0, 0, 0}, {-5, 0.45f, 0}, true},
        {"box", {1, 1, 1}, {0, 0, 0}, {-5, 0.55f, 0}, false},
        {"box", {1, 3, 1}, {0, 0, 0}, {-5, 1.4f, 0}, true},
        {"box", {1, 1, 1}, {0, 0, 45}, {-5, 0.68f, 0}, true},  // the corner turned up
        {"sphere", {1, 1, 1}, {0, 0, 0}, {-5, 0.49f, 0}, true},
        {"sphere", {1, 4, 1}, {0, 0, 0}, {-5, 1.9f, 0}, true},  // the largest axis sets the radius
        {"capsule", {1, 1, 1}, {0, 0, 0}, {-5, 0.95f, 0}, true},
        {"capsule", {1, 1, 1}, {0, 0, 0}, {-5, 1.05f, 0}, false},
        {"capsule", {1, 1, 1}, {0, 0, 90}, {-5, 0.45f, 0}, true},
        {"capsule", {1, 1, 1}, {0, 0, 90}, {-5, 0.55f, 0}, false},
    };
    auto& physics = world.service<pw::Physics>();
    for (const Case& c : cases) {
        auto* g = world.createObject(c.what);
        g->transform().setLocalScale(c.scale);
        g->transform().setLocalEulerAngles(c.euler);
        const std::string kind = c.what;
        if (kind == "box") g->addComponent<pw::BoxCollider>();
        if (kind == "sphere") g->addComponent<pw::SphereCollider>();
        if (kind == "capsule") g->addComponent<pw::CapsuleCollider>();
        pw::RaycastHit hit;
        EXPECT_EQ(physics.raycast(pw::Ray{c.probe, {1, 0, 0}}, hit), c.hits)
            << c.what << " probe y " << c.probe.y << " euler z " << c.euler.z;
        world.destroy(g);
        world.step(0);
    }
}

TEST_F(PhysicsScene, RaycastTakesTheNearestOnTheMaskWithinRange) {
    auto* near = body<pw::BoxCollider>("near", {0, 0, 3});
    near->gameObject().layer = 5;
    body<pw::SphereCollider>("far", {0, 0, 8});
    auto& physics = world.service<pw::Physics>();
    const pw::Ray ray{{0, 0, 0}, {0, 0, 2}};  // not unit length
    pw::RaycastHit hit;
    ASSERT_TRUE(physics.raycast(ray, hit));
    EXPECT_EQ(hit.object->name(), "near");
    EXPECT_EQ(hit.layer, 5);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);
    EXPECT_NEAR(hit.point.z, 2.5f, 1e-5f);
    ASSERT_TRUE(physics.raycast(ray, hit, pw::kInfinity, ~(1 << 5)));
    EXPECT_EQ(hit.object->name(), "far");
    EXPECT_NEAR(hit.distance, 7.5f, 1e-5f);
    EXPECT_FALSE(physics.raycast(ray, hit, 2.0f));
    near->setEnabled(false);
    ASSERT_TRUE(physics.raycast(ray, hit));
    EXPECT_EQ(hit.object->name(), "far");
    // From inside a collider it is not hit.
    EXPECT_FALSE(physics.raycast(pw::Ray{{0, 0, 8}, {0, 0, 1}}, hit));
}

TEST_F(PhysicsScene, ScreenRaysGoThroughTheMainCamera) {
    auto* cam = world.createObject("Main Camera");
    cam->tag = "MainCamera";
    cam->addComponent<pw::Camera>();
    cam->transform().setPosition({0, 0, -10});
    cam->transform().setLocalEulerAngles({10, 0, 0});  // pitched down, as the house views are
    body<pw::BoxCollider>("Plane", {0, -1.76f, 0})->size = {20, 0.1f, 20};
    auto& physics = world.service<pw::Physics>();
    pw::RaycastHit hit;
    ASSERT_TRUE(physics.raycastFromMainCamera({960, 540}, hit));
    EXPECT_EQ(hit.object->name(), "Plane");
    EXPECT_NEAR(hit.point.x, 0.0f, 1e-3f);
    // Where the camera sees that point is where the tap was.
    const glm::vec3 back = cam->getComponent<pw::Camera>()->worldToScreenPoint(hit.point);
    EXPECT_NEAR(back.x, 960, 0.05f);
    EXPECT_NEAR(back.y, 540, 0.05f);
    EXPECT_FALSE(physics.raycastFromMainCamera({960, 10}, hit));  // above the horizon
    // Screen to world and back, at a depth, as drags use it.
    const auto* camera = cam->getComponent<pw::Camera>();
    for (const glm::vec3 s : {glm::vec3(100, 200, 3), glm::vec3(1800, 1000, 12.5f), glm::vec3(960, 540, 1)}) {
        const glm::vec3 again = camera->worldToScreenPoint(camera->screenToWorldPoint(s));
        EXPECT_NEAR(glm::length(again - s), 0.0f, 1e-3f) << s.x << "," << s.y << "," << s.z;
    }
}

TEST_F(PhysicsScene, ShowerParticlesHitAPatchAndNameTheirSource) {
    auto* patch = body<pw::BoxCollider>("paomo", {0, 0, 3});
    patch->isTrigger = true;
    patch->size = {2, 2, 0.2f};
    auto* water = world.createObject("Particle System");
    auto* emitter = water->addComponent<pw::ParticleEmitter>();
    emitter->rate = 100;
    emitter->speed = 10;
    emitter->spread = 5;
    emitter->lifetime = 1;
    steps(25);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "paomo: particle Particle System");
    // Once per step at most, however many particles hit.
    EXPECT_LE(events.size(), 25u);
    // Every particle stopped at the patch: none got behind it.
    for (const pw::Particle& p : emitter->particles()) EXPECT_LT(p.position.z, 3.0f);

    // Off the mask, they fly through.
    events.clear();
    emitter->collidesWith = ~1;
    steps(10);
    EXPECT_TRUE(events.empty());
    water->setActive(false);
    EXPECT_EQ(emitter->particleCount(), 0);
}

TEST_F(PhysicsScene, GravityBurstAndLifetime) {
    auto* g = world.createObject("fountain");
    g->transform().setLocalEulerAngles({-90, 0, 0});  // forward points up
    auto* e = g->addComponent<pw::ParticleEmitter>();
    e->playOnEnable = false;
    e->rate = 0;
    e->burst = 20;
    e->spread = 0;
    e->speed = 5;
    e->gravity = 1;
    e->lifetime = 0.5f;
    e->collides = false;
    e->Play();
    EXPECT_EQ(e->particleCount(), 20);
    steps(10);  // 0.2 s: rising, slower
    ASSERT_EQ(e->particleCount(), 20);
    const pw::Particle& p = e->particles().front();
    EXPECT_GT(p.position.y, 0.5f);
    EXPECT_NEAR(p.velocity.y, 5 - 9.81f * 0.2f, 1e-3f);
    steps(16);
    EXPECT_EQ(e->particleCount(), 0);
}

TEST_F(PhysicsScene, TapOnAColliderThroughTheQueue) {
    auto* cam = world.createObject("Main Camera");
    cam->addComponent<pw::Camera>();
    body<pw::CapsuleCollider>("cat_tail", {0, 0, 5});
    auto& input = world.service<pw::Input>();
    input.queuePointerDown({960, 540});
    input.queuePointerUp({960, 540});
    world.step(1 / 60.0);
    EXPECT_EQ(input.lastPressName(), "cat_tail");
}

}  // namespace

#include "platform/input/input.h"

namespace {

// Records where in the frame each hook runs; a press moves it into a trigger.
class FrameOrder : public pw::Component {
    PW_COMPONENT(FrameOrder)
public:
    std::vector<std::string>* out = nullptr;
    bool jump = false;
    void onMouseDown() override {
        out->push_back("press");
        jump = true;
    }
    void fixedUpdate() override {
        if (!jump) return;
        out->push_back("fixedUpdate");
        transform().setPosition({0, 0, 20});
        jump = false;
    }
    void onTriggerEnter(pw::Collider&) override { out->push_back("trigger"); }
    void update() override {
        if (!out->empty() && out->back() != "update") out->push_back("update");
    }
};
PW_REFLECT(FrameOrder) {}

TEST_F(PhysicsScene, OneFrameRunsInputThenFixedStepsThenUpdate) {
    auto* cam = world.createObject("Main Camera");
    cam->addComponent<pw::Camera>();
    auto* g = world.createObject("ball");
    g->transform().setPosition({0, 0, 5});
    g->addComponent<pw::SphereCollider>();
    g->addComponent<FrameOrder>()->out = &events;
    auto* cat = world.createObject("Cat");
    cat->transform().setPosition({0, 0, 20});
    cat->addComponent<pw::BoxCollider>()->isTrigger = true;
    steps(2);
    world.service<pw::Input>().queuePointerDown({960, 540});
    steps(1);
    EXPECT_EQ(events, (std::vector<std::string>{"press", "fixedUpdate", "trigger", "update"}));
}

}  // namespace

#include "platform/physics/shapes.h"

namespace {

TEST(PhysicsShapes, OverlapsOfEveryPairOfKinds) {
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const float c = std::sqrt(0.5f);
    const glm::vec3 turned[3] = {{c, c, 0}, {-c, c, 0}, {0, 0, 1}};  // 45 degrees about z
    using pw::Shape;
    struct Case {
        const char* what;
        Shape a, b;
        bool overlap;
    };
    const Case cases[] = {
        {"boxes side by side", Shape::box({0, 0, 0}, axes, glm::vec3(0.5f)),
         Shape::box({0.99f, 0, 0}, axes, glm::vec3(0.5f)), true},
        {"boxes apart", Shape::box({0, 0, 0}, axes, glm::vec3(0.5f)),
         Shape::box({1.01f, 0, 0}, axes, glm::vec3(0.5f)), false},
        // Their bounds overlap, the boxes do not: only an edge axis separates them.
        {"turned box off a corner", Shape::box({0, 0, 0}, axes, glm::vec3(0.5f)),
         Shape::box({1.15f, 1.15f, 0}, turned, glm::vec3(0.5f)), false},
        {"turned box on a corner", Shape::box({0, 0, 0}, axes, glm::vec3(0.5f)),
         Shape::box({1.1f, 0.5f, 0}, turned, glm::vec3(0.5f)), true},
        {"capsule across a box", Shape::capsule({-3, 0.6f, 0}, {3, 0.6f, 0}, 0.15f),
         Shape::box({0, 0, 0}, axes, glm::vec3(0.5f)), true},
        {"capsule above a box", Shape::capsule({-3, 0.7f, 0}, {3, 0.7f, 0}, 0.15f),
         Shape::box({0, 0, 0}, axes, glm::vec3(0.5f)), false},
        {"capsule end at a box corner", Shape::capsule({0.8f, 0.8f, 0}, {3, 3, 0}, 0.45f),
         Shape::box({0, 0, 0}, axes, glm::vec3(0.5f)), true},
        {"crossed capsules", Shape::capsule({-1, 0, 0}, {1, 0, 0}, 0.1f),
         Shape::capsule({0, -1, 0.15f}, {0, 1, 0.15f}, 0.1f), true},
        {"crossed capsules apart", Shape::capsule({-1, 0, 0}, {1, 0, 0}, 0.1f),
         Shape::capsule({0, -1, 0.25f}, {0, 1, 0.25f}, 0.1f), false},
        {"sphere at a capsule's side", Shape::sphere({0, 0.55f, 0}, 0.3f),
         Shape::capsule({-1, 0, 0}, {1, 0, 0}, 0.3f), true},
        {"sphere past a capsule's end", Shape::sphere({1.65f, 0, 0}, 0.3f),
         Shape::capsule({-1, 0, 0}, {1, 0, 0}, 0.3f), false},
        {"sphere inside a box", Shape::sphere({0, 0, 0}, 0.1f), Shape::box({0, 0, 0}, axes, glm::vec3(2.0f)),
         true},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(pw::overlaps(k.a, k.b), k.overlap) << k.what;
        EXPECT_EQ(pw::overlaps(k.b, k.a), k.overlap) << k.what << " (swapped)";
    }
}

}  // namespace
