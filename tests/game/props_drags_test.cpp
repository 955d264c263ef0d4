// The house's moving props (the fridge doors, the living-room door, the
// spinner, the screen fit) and the drags, played with the pointer.
#include <memory>

#include "cat/drags.h"
#include "cat/room_doors.h"
#include "cat/room_props.h"
#include "house_taps.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/ui/canvas.h"

namespace {

const std::string kFridge = "MainGame/AllGameObject/eat_room/chufang/fridge";

class HouseProps : public HouseTapFixture {
protected:
    pawhouse::openthedoor& fridge() { return *component<pawhouse::openthedoor>(kFridge); }
    glm::quat upDoor() { return find(kFridge + "/IceUpDoor")->transform().localRotation(); }
    glm::quat downDoor() { return find(kFridge + "/IceDownDoor")->transform().localRotation(); }
    void inKitchen() {
        seedCat();
        loadHouse();
        root().GoToEatingRoom();
        runFrames(2);
    }
};

// A quaternion and its negative are the same rotation, hence the absolute value. The dot product
// is the cosine of half the angle between the two, so this limit accepts a difference of about
// 0.16 degrees.
bool same(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) > 0.999999f;
}

TEST_F(HouseProps, TheUpperFridgeDoorIgnoresTapsUntilItHasClosed) {
    inKitchen();
    const glm::quat shut = upDoor();
    tapVisible(kFridge + "/IceUpDoor");
    // IsIceUpDoor holds for the whole cycle, from the tap until the door is shut again.
    // IsIceUpOpen holds only during the opening swing and IsIceUpClose marks the closing one.
    EXPECT_TRUE(fridge().IsIceUpDoor && fridge().IsIceUpOpen);
    runSeconds(2.6);
    const glm::quat open = upDoor();
    EXPECT_FALSE(same(open, shut));
    EXPECT_FALSE(fridge().IsIceUpOpen) << "swung all the way";

    fridge().OpenIceUpDoor();  // a tap while open
    // 2.6 + 0.6 puts this about 3.2 s after the first tap, just inside the closing swing. Had the
    // second tap restarted the cycle, the door would not be closing yet.
    runSeconds(0.6);
    EXPECT_TRUE(fridge().IsIceUpClose) << "the first opening's close still runs, 3 s after it";
    fridge().OpenIceUpDoor();  // a tap while closing
    EXPECT_FALSE(fridge().IsIceUpOpen);
    runSeconds(4);
    EXPECT_FALSE(fridge().IsIceUpDoor);
    EXPECT_TRUE(same(upDoor(), shut));

    fridge().OpenIceUpDoor();
    EXPECT_TRUE(fridge().IsIceUpOpen) << "closed, it opens again";
    EXPECT_EQ(cat().CatStateAnima, 0) << "the upper door leaves the cat alone";
}

TEST_F(HouseProps, TheLowerFridgeDoorInUseNeitherReplaysNorMoves) {
    inKitchen();
    // The cat is walking when the door is tapped: it still goes for the ice box.
    tapFloorAt({0.4f, 0.0f, -1.0f});
    ASSERT_TRUE(cat().ismoving);
    fridge().OpenIceDownDoor();
    EXPECT_EQ(cat().CatStateAnima, 103);
    EXPECT_EQ(catState(), "PlayIce");
    runSeconds(2);
    const glm::quat open = downDoor();
    // Normalized time grows as the clip plays, so a restart by the second tap would drop it below
    // this value. The two seconds before give the door time to finish its swing, so that the
    // rotation can be compared as well.
    const float played = anima().CatAnim->normalizedTime();
    fridge().OpenIceDownDoor();
    runFrames(1);
    EXPECT_EQ(catState(), "PlayIce");
    EXPECT_GT(anima().CatAnim->normalizedTime(), played) << "not restarted";
    EXPECT_TRUE(same(downDoor(), open));
    runSeconds(12);
    EXPECT_FALSE(fridge().IsIceDownDoor) << "closed 10 s after opening";
    EXPECT_EQ(cat().CatStateAnima, 0);
}

TEST_F(HouseProps, RestDoorStopsTheLivingRoomDoorMidSwing) {
    seedCat();
    loadHouse();
    auto* door = component<pawhouse::OpenLivingDoor>("GameData");
    pw::Transform& t = find("MainGame/AllGameObject/living_room/keting/door")->transform();
    door->OpenDoor();
    runSeconds(0.2);
    ASSERT_TRUE(door->isopen);
    // These two asserts make sure the door was caught in motion; otherwise RestDoor would have
    // nothing to stop and the test would prove nothing.
    ASSERT_FALSE(same(t.rotation(), door->restRotation));
    door->RestDoor();
    EXPECT_TRUE(same(t.rotation(), door->restRotation));
    runSeconds(1);
    EXPECT_TRUE(same(t.rotation(), door->restRotation)) << "the swing does not resume";
}

TEST_F(HouseProps, TheSpinnerTurnsAboutTheDownwardAxis) {
    seedCat();
    loadHouse();
    pw::GameObject* top = world().createObject("spinner");
    top->addComponent<pawhouse::boxRotate>()->_RotationSpeed = 3;
    // Ten frames at speed 3 make 30 degrees, so the speed counts degrees per frame, not per
    // second.
    runFrames(10);
    // Turning about -y by 30 degrees is a yaw of -30.
    const glm::vec3 f = top->transform().forward();
    EXPECT_NEAR(std::atan2(f.x, f.z) * 180.0f / 3.14159265f, -30.0f, 0.01f);
}

struct FitCase {
    int width, height;
    pw::CanvasScaleMode mode;
};

class ScreenFit : public HouseFixture, public ::testing::WithParamInterface<FitCase> {};

TEST_P(ScreenFit, NarrowScreensFitByWidthAndWideOnesByHeight) {
    // The size has to be set before startPendingComponents, because no frame runs afterwards and
    // the fit must be chosen as the component starts.
    world().screenSize = {GetParam().width, GetParam().height};
    pw::GameObject* ui = world().createObject("ui");
    auto* canvas = ui->addComponent<pw::Canvas>();
    ui->addComponent<pawhouse::maincamerafit>();
    world().startPendingComponents();
    EXPECT_EQ(canvas->scaleMode, GetParam().mode);
}

// The width-to-height ratios are about 1.78, 1.33 and 2.17; only the 1.33 screen fits by width.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenFit,
                         ::testing::Values(FitCase{1920, 1080, pw::CanvasScaleMode::MatchHeight},
                                           FitCase{1024, 768, pw::CanvasScaleMode::MatchWidth},
                                           FitCase{2340, 1080, pw::CanvasScaleMode::MatchHeight}));

// A flat view: a camera at z = -10 looking along +z, one box with Move at the origin.
class FlatDrag : public HouseFixture {
protected:
    void SetUp() override {
        HouseFixture::SetUp();
        pw::GameObject* cam = world().createObject("Camera");
        cam->tag = "MainCamera";
        cam->transform().setPosition({0, 0, -10});
        camera = cam->addComponent<pw::Camera>();
        box = world().createObject("box");
        box->addComponent<pw::BoxCollider>();
        box->addComponent<pawhouse::Move>();
        world().startPendingComponents();
    }
    // Lets the tests give pointer positions in world units. The camera stays still and the points
    // used lie on z = 0, so a pointer step of one unit should move a dragged object on that plane
    // by one unit.
    glm::vec2 screenOf(const glm::vec3& p) {
        const glm::vec3 s = camera->worldToScreenPoint(p, world().screenSize);
        return {s.x, s.y};
    }
    pw::Input& input() { return world().service<pw::Input>(); }
    pw::Camera* camera = nullptr;
    pw::GameObject* box = nullptr;
};

TEST_F(FlatDrag, MovePastItsEdgeKeepsXWhileYStillFollows) {
    input().queuePointerDown(screenOf({0.2f, 0.1f, 0}));
    runFrames(1);
    // The press was 0.2 right of and 0.1 above the box's centre. With that offset kept, a pointer
    // at (3.2, 1.1) puts the box at (3, 1).
    input().queuePointerMove(screenOf({3.2f, 1.1f, 0}));
    runFrames(1);
    EXPECT_NEAR(box->transform().position().x, 3.0f, 1e-3f) << "the grab offset is kept";
    EXPECT_NEAR(box->transform().position().y, 1.0f, 1e-3f);
    // The pointer now asks for x = 9.2 - 0.2 = 9. The x step is refused as a whole, so the box
    // keeps its last x of 3 instead of sliding up to the edge, while y goes to 2.1 - 0.1 = 2.
    input().queuePointerMove(screenOf({9.2f, 2.1f, 0}));
    runFrames(1);
    EXPECT_NEAR(box->transform().position().x, 3.0f, 1e-3f) << "x = 9 is past the edge";
    EXPECT_NEAR(box->transform().position().y, 2.0f, 1e-3f);
    input().queuePointerUp(screenOf({9.2f, 2.1f, 0}));
    runFrames(1);
    input().queuePointerMove(screenOf({-1.0f, -1.0f, 0}));
    runFrames(2);
    EXPECT_NEAR(box->transform().position().y, 2.0f, 1e-3f) << "released, it stays";
}

TEST_F(FlatDrag, FreeFollowMovesByThePointerWhateverWasPressed) {
    pw::GameObject* ball = world().createObject("ball");
    ball->transform().setPosition({-2, 0, 0});
    // `move` and the box's `Move` are different components: this one needs no hit on its object.
    ball->addComponent<pawhouse::move>();
    world().startPendingComponents();
    input().queuePointerDown(screenOf({3, 3, 0}));  // on nothing
    runFrames(1);
    // The pointer goes from (3, 3) to (4, 2), a step of (1, -1), which takes the ball from (-2, 0)
    // to (-1, -1). Only the difference counts, not where the pointer is.
    input().queuePointerMove(screenOf({4, 2, 0}));
    runFrames(1);
    EXPECT_NEAR(ball->transform().position().x, -1.0f, 1e-3f);
    EXPECT_NEAR(ball->transform().position().y, -1.0f, 1e-3f);
    input().queuePointerUp(screenOf({4, 2, 0}));
    runFrames(1);
    input().queuePointerMove(screenOf({0, 0, 0}));
    runFrames(2);
    EXPECT_NEAR(ball->transform().position().x, -1.0f, 1e-3f) << "nothing while the pointer is up";
}

// `up` picks EndSwing or DownCamera, `height` is the camera's y before the call and `after` the y
// expected one frame later.
struct LiftCase {
    bool up;
    float height;
    float after;
};

class SwingLift : public HouseFixture, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(SwingLift, TheSwingCameraLiftsAndLowersOnlyWhenItMust) {
    seedCat();
    loadHouse();
    pw::GameObject* rig = world().createObject("rig");
    // The component sits on its own object but moves the root's MainCamera, so the house must be
    // loaded first.
    auto* lift = rig->addComponent<pawhouse::SwingCamera>();
    world().startPendingComponents();
    root().MainCamera->transform().setPosition({0.3f, GetParam().height, -20});
    if (GetParam().up)
        lift->EndSwing();
    else
        lift->DownCamera();
    runFrames(1);
    EXPECT_FLOAT_EQ(root().MainCamera->transform().position().y, GetParam().after);
}

// Lifting takes 4 to 4.63 but leaves 4.63 and 5 alone, so it never pulls a higher camera down.
// Lowering takes 4.63 to 4 and leaves 3.3, so it never raises a lower one.
INSTANTIATE_TEST_SUITE_P(Heights, SwingLift,
                         ::testing::Values(LiftCase{true, 4.0f, 4.63f}, LiftCase{true, 4.63f, 4.63f},
                                           LiftCase{true, 5.0f, 5.0f}, LiftCase{false, 4.63f, 4.0f},
                                           LiftCase{false, 3.3f, 3.3f}));

}  // namespace
