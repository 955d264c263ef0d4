// The animator on a real model in a World, time stepped by hand.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/anim/animator_system.h"
#include "platform/document/document_source.h"
#include "platform/log/log.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "support/log_expect.h"

namespace {

// The model's receiver of animation events.
class AnimProbe : public pw::Component {
    PW_COMPONENT(AnimProbe)
public:
    std::vector<std::string> notes;
    int counted = 0;
    void Note(const std::string& what) { notes.push_back(what); }
    void Count() { ++counted; }
    void BackToIdle() { getComponent<pw::Animator>()->play("idle"); }
};

PW_REFLECT(AnimProbe) {
    r.method("Note", &AnimProbe::Note);
    r.method("Count", &AnimProbe::Count);
    r.method("BackToIdle", &AnimProbe::BackToIdle);
}

// Replaces its animator's document from inside one of that document's events:
// the library and the animator both let go of the document being walked.
class DocSwapper : public pw::Component {
    PW_COMPONENT(DocSwapper)
public:
    void Ping() {
        pw::anim::registerDocument("test/swapped",
                                   R"(<controller default="b" receivers="DocSwapper PingCounter">
  <state name="b" tag="idle" length="1" loop="true"/></controller>)");
        getComponent<pw::Animator>()->setController("test/other");
    }
};

PW_REFLECT(DocSwapper) {
    r.method("Ping", &DocSwapper::Ping);
}

// Hears the same event after the swap.
class PingCounter : public pw::Component {
    PW_COMPONENT(PingCounter)
public:
    int pings = 0;
    void Ping() { ++pings; }
};

PW_REFLECT(PingCounter) {
    r.method("Ping", &PingCounter::Ping);
}

struct AnimatorTest : ::testing::Test {
    pw::World world;
    pw::GameObject* model = nullptr;
    pw::GameObject* body = nullptr;
    pw::GameObject* head = nullptr;
    pw::Animator* animator = nullptr;
    AnimProbe* probe = nullptr;
    std::vector<std::string> errors;

    void SetUp() override {
        pw::anim::setDocumentRoot(PAWHOUSE_TEST_DATA);
        pw::log::setStderr(false);  // the errors these tests provoke are read from the listener
        pw::log::setListener([this](pw::LogLevel level, const std::string& line) {
            if (level == pw::LogLevel::Error) errors.push_back(line);
        });
        model = world.adopt(makeModel("anim/model"));
        body = model->find("body");
        head = model->find("body/head");
        animator = model->getComponent<pw::Animator>();
        probe = model->getComponent<AnimProbe>();
    }
    void TearDown() override {
        pw::log::setListener(nullptr);
        pw::log::setStderr(true);
        pw::anim::setDocumentRoot(PAWHOUSE_ASSET_DIR);
    }

    // Built detached and adopted, as a scene document builds it.
    static std::unique_ptr<pw::GameObject> makeModel(const std::string& controller) {
        auto root = std::make_unique<pw::GameObject>("cat");
        auto* b = root->createChild("body");
        b->transform().setLocalPosition({0, 0.5f, 0});
        b->addComponent<pw::MeshRenderer>();
        b->createChild("head");
        root->addComponent<AnimProbe>();
        root->addComponent<pw::Animator>()->setController(controller);
        return root;
    }

    void run(double seconds, double frame = 0.1) {
        for (double t = 0; t < seconds - 1e-9; t += frame) world.step(frame);
    }
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndAnswersQueries) {
    EXPECT_EQ(animator->currentStateName(), "idle");
    EXPECT_EQ(animator->currentStateTag(), "idle");
    EXPECT_TRUE(animator->isName("idle"));
    EXPECT_TRUE(animator->isTag("idle"));
    EXPECT_FALSE(animator->isTag("busy"));
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
    world.step(0.5);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
    EXPECT_NEAR(head->transform().localEulerAngles().x, 20.0f, 1e-3);

    animator->play("lift");
    EXPECT_EQ(animator->currentStateName(), "lift");
    EXPECT_EQ(animator->currentStateTag(), "busy");
    EXPECT_TRUE(errors.empty());
}

TEST_F(AnimatorTest, PlayOfThePlayingStateGoesOnButPlayAtATimeRestarts) {
    animator->play("lift");
    world.step(0.5);
    animator->play("lift");
    world.step(0.5);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
    animator->play("lift", 0.25f);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
    world.step(0.0);
    EXPECT_NEAR(body->transform().localPosition().y, 0.5f, 1e-5);
}

TEST_F(AnimatorTest, UnknownNamesAtRunTimeLogOneLineAndChangeNothing) {
    pwtest::ExpectLogError noState("has no state \"dance\"");
    pwtest::ExpectLogError noParameter("has no parameter \"hunger\"");
    pwtest::ExpectLogError wrongType("parameter \"mood\" is an int, not a float");
    world.step(0.2);
    animator->play("dance");
    animator->crossFade("dance", 0.3f);
    animator->setInteger("hunger", 3);
    animator->setFloat("mood", 1.0f);  // an int, not a float
    EXPECT_EQ(animator->currentStateName(), "idle");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.2f);
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("no state \"dance\""), std::string::npos);
    EXPECT_NE(errors[2].find("no parameter \"hunger\""), std::string::npos);
    EXPECT_NE(errors[3].find("is an int, not a float"), std::string::npos);
}

TEST_F(AnimatorTest, LoopHoldAndNextState) {
    run(2.3);  // the idle loop, a quarter... into its third pass
    EXPECT_NEAR(animator->normalizedTime(), 2.3f, 1e-4);
    EXPECT_NEAR(head->transform().localEulerAngles().x, 12.0f, 1e-2);

    animator->play("slowlift");  // a 2 s clip stretched into 1 s, then held
    run(0.5);
    EXPECT_NEAR(body->transform().localPosition().y, 1.0f, 1e-4);
    run(2.0);
    EXPECT_EQ(animator->currentStateName(), "slowlift");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);
    EXPECT_NEAR(body->transform().localPosition().y, 2.0f, 1e-5);

    animator->play("lift");  // 2 s, then idle
    run(2.5);
    EXPECT_EQ(animator->currentStateName(), "idle");
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4);
    // idle does not drive the body: it is back where it was before any state moved it
    EXPECT_NEAR(body->transform().localPosition().y, 0.5f, 1e-5);
    EXPECT_EQ(body->getComponent<pw::MeshRenderer>()->color, glm::vec4(1.0f));
}

TEST_F(AnimatorTest, CrossFadeBlendsFromThePoseOnShow) {
    // The head rests at -30 degrees (it reads back as 330) when no state drives it.
    auto tilted = makeModel("anim/model");
    tilted->find("body/head")->transform().setLocalEulerAngles({-30, 0, 0});
    model = world.adopt(std::move(tilted));
    body = model->find("body");
    head = model->find("body/head");
    animator = model->getComponent<pw::Animator>();

    animator->play("lift");
    run(1.0);
    ASSERT_NEAR(body->transform().localPosition().y, 1.0f, 1e-4);
    ASSERT_NEAR(head->transform().localEulerAngles().x, 330.0f, 1e-3);
    animator->crossFade("idle", 0.4f);
    EXPECT_EQ(animator->currentStateName(), "idle");  // current at once
    EXPECT_TRUE(animator->isFading());
    world.step(0.1);
    // A quarter of the way from y = 1 back to the rest height 0.5, and from -30
    // degrees to idle's 4 the short way round (not down through 248).
    EXPECT_NEAR(body->transform().localPosition().y, 0.875f, 1e-4);
    EXPECT_NEAR(head->transform().localEulerAngles().x, 360.0f - 21.5f, 1e-2);
    world.step(0.3);
    EXPECT_FALSE(animator->isFading());
    EXPECT_NEAR(body->transform().localPosition().y, 0.5f, 1e-5);
    EXPECT_NEAR(head->transform().localEulerAngles().x, 16.0f, 1e-3);
}

TEST_F(AnimatorTest, PlayFromStartNowAppliesTheFirstPoseAtOnce) {
    animator->play("lift");
    run(1.0);
    animator->playFromStartNow("lift");
    EXPECT_NEAR(body->transform().localPosition().y, 0.0f, 1e-6);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
    probe->notes.clear();
    world.step(0.1);  // its start event is still due, once
    EXPECT_EQ(probe->notes, std::vector<std::string>{"lift-start"});
}

TEST_F(AnimatorTest, EventsFireInTimeOrderOncePerPassAcrossBigSteps) {
    animator->play("lift");
    world.step(4.9);  // lift (2 s) ends, then idle runs 2.9 s
    EXPECT_EQ(probe->notes, (std::vector<std::string>{"lift-start", "lift-end", "idle-a", "idle-b", "idle-a",
                                                      "idle-b", "idle-a", "idle-b"}));
    probe->notes.clear();
    run(0.1, 0.01);  // to the end of the pass: nothing due
    world.step(0.3);
    EXPECT_EQ(probe->notes, std::vector<std::string>{"idle-a"});

    probe->notes.clear();
    run(2.0, 1.0 / 60.0);  // small frames see each event exactly once too
    EXPECT_EQ(probe->notes, (std::vector<std::string>{"idle-b", "idle-a", "idle-b", "idle-a"}));
}

TEST_F(AnimatorTest, ALongPauseDoesNotReplayAShortLoopWithoutEnd) {
    world.step(1000.0);  // 65 passes fire their events, the rest of the time is skipped
    EXPECT_EQ(probe->notes.size(), 130u);
    EXPECT_NEAR(animator->normalizedTime(), 1000.0f, 1e-2);
    EXPECT_EQ(animator->currentStateName(), "idle");
}

TEST_F(AnimatorTest, EventsReachEveryEnabledComponentThatHasTheMethod) {
    auto* second = model->addComponent<AnimProbe>();
    auto* off = model->addComponent<AnimProbe>();
    off->setEnabled(false);
    world.step(0.3);
    EXPECT_EQ(probe->notes, std::vector<std::string>{"idle-a"});
    EXPECT_EQ(second->notes, std::vector<std::string>{"idle-a"});
    EXPECT_TRUE(off->notes.empty());
}

TEST_F(AnimatorTest, AHiddenModelAdvancesNothingAndFiresNothing) {
    world.step(0.1);
    model->setActive(false);
    run(3.0);
    EXPECT_TRUE(probe->notes.empty());
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.1f);

    model->setActive(true);
    auto* parent = world.createObject("room");
    model->setParent(parent);
    parent->setActive(false);  // hidden through its parent
    run(3.0);
    EXPECT_TRUE(probe->notes.empty());

    parent->setActive(true);
    world.step(0.2);
    EXPECT_EQ(probe->notes, std::vector<std::string>{"idle-a"});
    animator->setEnabled(false);  // a disabled animator is still as well
    run(1.0);
    EXPECT_EQ(probe->notes.size(), 1u);
}

TEST_F(AnimatorTest, AnEventThatChangesTheStateEndsTheOldStatesEvents) {
    animator->setTrigger("jump");
    world.step(0.0);  // the any-state transition: jumping (the trigger is used up)
    ASSERT_EQ(animator->currentStateName(), "jumping");
    world.step(1.0);  // Count, then BackToIdle plays idle; "never" must not fire
    EXPECT_EQ(probe->counted, 1);
    EXPECT_EQ(animator->currentStateName(), "idle");
    EXPECT_TRUE(probe->notes.empty());
    run(1.0);
    EXPECT_EQ(animator->currentStateName(), "idle");  // the trigger was consumed
    EXPECT_EQ(probe->counted, 1);
}

TEST_F(AnimatorTest, ParametersDriveTransitions) {
    animator->setInteger("mood", 1);
    world.step(0.1);
    EXPECT_EQ(animator->currentStateName(), "idle");
    animator->setInteger("mood", 2);
    EXPECT_EQ(animator->getInteger("mood"), 2);
    world.step(0.1);
    EXPECT_EQ(animator->currentStateName(), "happy");
    EXPECT_TRUE(animator->isFading());

    animator->play("idle");
    animator->setInteger("mood", 0);
    animator->setBool("sleepy", true);
    world.step(0.1);
    EXPECT_EQ(animator->currentStateTag(), "sleepidle");
}

TEST_F(AnimatorTest, ExitTimesLeaveALoopOnTheFirstPassThatReachesThem) {
    animator->play("stretch");
    world.step(0.5);
    EXPECT_NEAR(body->transform().localScale().y, 1.5f, 1e-5);  // its own clip, inside the state
    world.step(0.45);
    EXPECT_EQ(animator->currentStateName(), "idle");

    animator->play("stretch");
    world.step(0.8);
    world.step(0.3);  // wraps to 0.1 of the next pass: 0.9 was crossed
    EXPECT_EQ(animator->currentStateName(), "idle");
}

TEST_F(AnimatorTest, ReflectionServesTheAutomationDriver) {
    world.step(0.25);
    const pw::TypeInfo& type = animator->typeInfo();
    ASSERT_TRUE(pw::reflect::call(*animator, "play", pw::Value::string("lift")));
    EXPECT_EQ(type.findField("state")->get(*animator).asString(), "lift");
    EXPECT_EQ(type.findField("tag")->get(*animator).asString(), "busy");
    EXPECT_DOUBLE_EQ(type.findField("time")->get(*animator).asNumber(), 0.0);
    EXPECT_EQ(type.findField("controller")->get(*animator).asString(), "anim/model");
}

TEST_F(AnimatorTest, ABadControllerOrTrackPathLeavesTheModelStillWithOneError) {
    pwtest::ExpectLogError still("animator stays still");
    auto broken = makeModel("anim/broken");
    auto* a = world.adopt(std::move(broken))->getComponent<pw::Animator>();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken.xml:3:"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"Miaow\""), std::string::npos) << errors[0];
    EXPECT_EQ(a->bindError().rfind(PAWHOUSE_TEST_DATA "/anim/broken.xml:3:", 0), 0u) << a->bindError();
    a->play("idle");
    world.step(1.0);
    EXPECT_EQ(a->currentStateName(), "");
    EXPECT_EQ(errors.size(), 1u);

    // The model lacks body/head: a path error naming the track's line.
    errors.clear();
    auto headless = std::make_unique<pw::GameObject>("cat");
    headless->createChild("body")->addComponent<pw::MeshRenderer>();
    headless->addComponent<pw::Animator>()->setController("anim/model");
    world.adopt(std::move(headless));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("model.xml:11: no object \"body/head\""), std::string::npos) << errors[0];
}

TEST_F(AnimatorTest, AnotherControllerStartsFromTheModelAsItWas) {
    animator->play("lift");
    run(1.0);
    ASSERT_NEAR(body->transform().localPosition().y, 1.0f, 1e-4);
    animator->setController("anim/broken");
    EXPECT_NEAR(body->transform().localPosition().y, 0.5f, 1e-6);
    EXPECT_EQ(body->getComponent<pw::MeshRenderer>()->color, glm::vec4(1.0f));
    animator->setController("anim/model");
    EXPECT_EQ(animator->currentStateName(), "idle");
}

TEST_F(AnimatorTest, DestroyedTargetsAndAnimatorsAreDropped) {
    world.destroy(head);
    world.step(0.1);
    world.step(0.1);  // the head track has no object any more: skipped
    EXPECT_EQ(animator->currentStateName(), "idle");
    world.destroy(model);
    world.step(0.1);
    EXPECT_EQ(world.service<pw::AnimatorSystem>().liveAnimators(), 0u);
}

}  // namespace

namespace {

// The model as a scene document builds it, played as the game would.
struct AnimatorSceneTest : ::testing::Test {
    pw::World world;
    std::vector<std::string> errors;
    void SetUp() override {
        pw::anim::setDocumentRoot(PAWHOUSE_TEST_DATA);
        pw::document::install(world, PAWHOUSE_TEST_DATA "/anim");
        pw::log::setStderr(false);  // the errors these tests provoke are read from the listener
        pw::log::setListener([this](pw::LogLevel level, const std::string& line) {
            if (level == pw::LogLevel::Error) errors.push_back(line);
        });
    }
    void TearDown() override {
        pw::log::setListener(nullptr);
        pw::log::setStderr(true);
        pw::anim::setDocumentRoot(PAWHOUSE_ASSET_DIR);
    }
};

TEST_F(AnimatorSceneTest, ASceneModelPlaysAndFiresItsEvents) {
    std::string error;
    ASSERT_TRUE(world.loadSceneNow("cat_room", &error)) << error;
    pw::GameObject* cat = world.find("MainGame/Cat");
    auto* animator = cat->getComponent<pw::Animator>();
    auto* probe = cat->getComponent<AnimProbe>();
    EXPECT_EQ(animator->currentStateTag(), "idle");
    for (int i = 0; i < 30; ++i) world.step(1.0 / 60.0);  // half a second
    EXPECT_EQ(probe->notes, std::vector<std::string>{"idle-a"});
    EXPECT_NEAR(world.find("MainGame/Cat/body/head")->transform().localEulerAngles().x, 20.0f, 0.1f);

    animator->play("lift");
    for (int i = 0; i < 150; ++i) world.step(1.0 / 60.0);  // lift runs out into idle
    EXPECT_EQ(animator->currentStateName(), "idle");
    EXPECT_NEAR(world.find("MainGame/Cat/body")->transform().localPosition().y, 0.5f, 1e-5);

    // The coin effect ran through its frames once and stopped on the last.
    EXPECT_EQ(world.find("GotGold")->getComponent<pw::Image>()->sprite, "fx/gold_2");
    EXPECT_TRUE(errors.empty());
}

TEST_F(AnimatorSceneTest, AModelThatDoesNotFitItsControllerRefusesTheScene) {
    pwtest::ExpectLogError refused("cannot load scene \"headless_cat\"");
    std::string error;
    EXPECT_FALSE(world.loadSceneNow("headless_cat", &error));
    EXPECT_NE(error.find("headless_cat.xml line 7"), std::string::npos) << error;
    EXPECT_NE(error.find("model.xml:11: no object \"body/head\""), std::string::npos) << error;
}

TEST(AnimatorEvents, AReceiverThatReplacesTheDocumentLeavesTheEventWholeForTheOthers) {
    const char* xml = R"(<controller default="a" receivers="DocSwapper PingCounter">
  <state name="a" tag="idle" length="1" loop="true"><event t="0.5" method="Ping"/></state></controller>)";
    pw::anim::registerDocument("test/swapped", xml);
    pw::anim::registerDocument("test/other", R"(<controller default="c" receivers="AnimProbe">
  <state name="c" tag="other" length="1" loop="true"/></controller>)");
    pw::World world;
    pw::GameObject* model = world.createObject("model");
    model->addComponent<DocSwapper>();
    auto* counter = model->addComponent<PingCounter>();
    auto* animator = model->addComponent<pw::Animator>();
    animator->setController("test/swapped");
    // The swap happens in the first receiver; the second still hears the event,
    // read from a document only the walk holds by then.
    for (int i = 0; i < 8; ++i) world.step(0.1);
    EXPECT_EQ(counter->pings, 1);
    EXPECT_EQ(animator->controller(), "test/other");
    EXPECT_EQ(animator->currentStateTag(), "other");
    pw::anim::clearDocuments();
}

}  // namespace
