// A small bathroom built from a document and played with the pointer: the
// sponge is pressed, dragged over a bubble patch and let go; the shower's water
// hits the patch. What the real bath components need from input and physics.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/document/document_source.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/particle_emitter.h"
#include "platform/physics/physics.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/camera.h"
#include "platform/scene/world.h"

namespace {

// Follows the pointer at its own depth while held, after a press on its collider.
class FollowDrag : public pw::Component {
    PW_COMPONENT(FollowDrag)
public:
    pw::GameObject* restAt = nullptr;
    bool following = false;
    glm::vec3 screen{0.0f};
    glm::vec3 offset{0.0f};

    void onMouseDown() override {
        auto* cam = world().service<pw::CameraRegistry>().main();
        screen = cam->worldToScreenPoint(transform().position());
        const glm::vec2 p = world().service<pw::Input>().pointerPosition();
        offset = transform().position() - cam->screenToWorldPoint({p.x, p.y, screen.z});
        following = true;
    }
    void fixedUpdate() override {
        if (!following) return;
        auto& input = world().service<pw::Input>();
        if (!input.pointerHeld()) {
            following = false;
            if (restAt) transform().setPosition(restAt->transform().position());
            return;
        }
        auto* cam = world().service<pw::CameraRegistry>().main();
        const glm::vec2 p = input.pointerPosition();
        transform().setPosition(cam->screenToWorldPoint({p.x, p.y, screen.z}) + offset);
    }
};
PW_REFLECT(FollowDrag) {
    r.field("restAt", &FollowDrag::restAt);
}

// Counts what reaches a bubble patch.
class PatchProbe : public pw::Component {
    PW_COMPONENT(PatchProbe)
public:
    int soaped = 0;
    int otherContacts = 0;
    int rinsed = 0;
    void onTriggerEnter(pw::Collider& other) override {
        if (other.name() == "zaojin")
            ++soaped;
        else
            ++otherContacts;
    }
    void onParticleCollision(pw::GameObject& source) override {
        if (source.name() == "Particle System") ++rinsed;
    }
};
// Leaves the bathroom the moment water or soap reaches it (a scene change
// from inside a contact).
class LeaveOnContact : public pw::Component {
    PW_COMPONENT(LeaveOnContact)
public:
    static inline int left = 0;
    void onParticleCollision(pw::GameObject&) override { leave(); }
    void onTriggerEnter(pw::Collider&) override { leave(); }

private:
    void leave() {
        ++left;
        world().loadSceneNow("bath");
    }
};
PW_REFLECT(LeaveOnContact) {}

PW_REFLECT(PatchProbe) {
    r.field("soaped", &PatchProbe::soaped);
    r.field("rinsed", &PatchProbe::rinsed);
}

const char* kBath = R"(<scene name="bath">
  <object name="Main Camera" tag="MainCamera" position="0 1 -10">
    <Camera fieldOfView="40"/>
  </object>
  <object name="AllGameObject">
    <object name="Cat_Bathe" position="0 1 0">
      <BoxCollider size="3 2 2"/>
      <object name="PaoPao">
        <object name="paomop_" position="0 0.5 -1">
          <SphereCollider radius="0.4" isTrigger="true"/>
          <PatchProbe/>
        </object>
      </object>
    </object>
    <object name="weishengjian">
      <object name="zaojin_rest" position="-4 1 -1"/>
      <object name="zaojin" position="-4 1 -1.5">
        <BoxCollider size="0.6 0.3 0.4"/>
        <FollowDrag restAt="AllGameObject/weishengjian/zaojin_rest"/>
      </object>
      <object name="huasa" position="0 4 -1" active="false">
        <object name="Particle System" euler="90 0 0">
          <ParticleEmitter rate="60" speed="8" spread="3" lifetime="1"/>
        </object>
      </object>
    </object>
  </object>
</scene>
)";

struct BathScenario : ::testing::Test {
    pw::World world;
    std::filesystem::path root;
    pw::Input& input = world.service<pw::Input>();

    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("pawhouse_bath_" + std::to_string(::getpid()));  // tests run as parallel processes
        std::filesystem::create_directories(root / "scenes");
        std::ofstream(root / "scenes" / "bath.xml") << kBath;
        pw::document::install(world, root.string());
        ASSERT_TRUE(world.loadSceneNow("bath"));
        frame();
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    void frame() { world.step(1 / 60.0); }
    glm::vec2 screenOf(const char* path) {
        auto* cam = world.service<pw::CameraRegistry>().main();
        return glm::vec2(cam->worldToScreenPoint(world.find(path)->transform().position()));
    }
    PatchProbe& patch() {
        return *world.find("AllGameObject/Cat_Bathe/PaoPao/paomop_")->getComponent<PatchProbe>();
    }
};

TEST_F(BathScenario, OneSweepOfTheSpongeSoapsThePatchOnce) {
    const glm::vec2 from = screenOf("AllGameObject/weishengjian/zaojin");
    const glm::vec2 over = screenOf("AllGameObject/Cat_Bathe/PaoPao/paomop_");
    input.queuePointerDown(from);
    frame();
    EXPECT_EQ(input.lastPressName(), "zaojin");  // the sponge is in front of the cat
    const glm::vec2 to = over + (over - from);   // across the patch and beyond
    for (int i = 1; i <= 30; ++i) {
        input.queuePointerMove(from + (to - from) * (static_cast<float>(i) / 30.0f));
        frame();
    }
    input.queuePointerUp(to);
    frame();
    frame();
    EXPECT_EQ(patch().soaped, 1);
    // The cat and its own patch are one body; still colliders never met.
    EXPECT_EQ(patch().otherContacts, 0);
    const glm::vec3 rest = world.find("AllGameObject/weishengjian/zaojin_rest")->transform().position();
    EXPECT_LT(glm::length(world.find("AllGameObject/weishengjian/zaojin")->transform().position() - rest),
              1e-4f);
}

TEST_F(BathScenario, TheShowerRinsesThePatchAndNamesItsWater) {
    // A tap on the cat reaches the cat, not the patch inside it.
    input.queuePointerDown(screenOf("AllGameObject/Cat_Bathe"));
    input.queuePointerUp(screenOf("AllGameObject/Cat_Bathe"));
    frame();
    EXPECT_EQ(input.lastPressName(), "Cat_Bathe");

    // The cat's collider goes off while the water runs, so the water reaches the patch.
    world.find("AllGameObject/Cat_Bathe")->getComponent<pw::BoxCollider>()->setEnabled(false);
    world.find("AllGameObject/weishengjian/huasa")->setActive(true);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_GT(patch().rinsed, 0);
    const int rinsed = patch().rinsed;
    world.find("AllGameObject/weishengjian/huasa")->setActive(false);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(patch().rinsed, rinsed);
    // Switching the cat back on over its patch stays quiet.
    world.find("AllGameObject/Cat_Bathe")->getComponent<pw::BoxCollider>()->setEnabled(true);
    frame();
    EXPECT_EQ(patch().otherContacts, 0);
}

TEST_F(BathScenario, AContactThatReplacesTheSceneEndsCleanly) {
    world.find("AllGameObject/Cat_Bathe/PaoPao/paomop_")->addComponent<LeaveOnContact>();
    world.find("AllGameObject/Cat_Bathe")->getComponent<pw::BoxCollider>()->setEnabled(false);
    world.find("AllGameObject/weishengjian/huasa")->setActive(true);
    LeaveOnContact::left = 0;
    for (int i = 0; i < 60 && LeaveOnContact::left == 0; ++i) frame();
    EXPECT_EQ(LeaveOnContact::left, 1);
    // The new bathroom is as it was built: water off, nothing soaped.
    EXPECT_FALSE(world.find("AllGameObject/weishengjian/huasa")->activeSelf());
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(patch().rinsed, 0);

    // The same from a trigger: the sponge pressed and swept over the patch.
    world.find("AllGameObject/Cat_Bathe/PaoPao/paomop_")->addComponent<LeaveOnContact>();
    const glm::vec2 from = screenOf("AllGameObject/weishengjian/zaojin");
    const glm::vec2 over = screenOf("AllGameObject/Cat_Bathe/PaoPao/paomop_");
    input.queuePointerDown(from);
    frame();
    for (int i = 1; i <= 20; ++i) {
        input.queuePointerMove(from + (over - from) * (static_cast<float>(i) / 20.0f));
        frame();
    }
    EXPECT_EQ(LeaveOnContact::left, 2);
    input.queuePointerUp(over);
    frame();
}

}  // namespace
