// The cat as a player meets it in the living room: walking where the floor is
// tapped, turning first, the idle walk up to the camera, petting and its
// conditions, the want bubble, the sofa, the TV, the litter-box door and the
// cat's look.
#include <glm/gtc/epsilon.hpp>

#include "cat/room_doors.h"
#include "house_taps.h"
#include "platform/anim/animator.h"
#include "platform/physics/physics.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/mesh_renderer.h"

namespace {

using glm::vec3;

// Plays the loaded house scene through taps, direct controller calls and simulated frames, then
// checks the cat controller's flags, the animation state and the transforms. A test edits the
// seeded profile if it needs to, calls start() to load the scene, acts, and runs frames until the
// effect is due. CatStateAnima runs through nearly all of it: 0 means the cat is free, and other
// values mean an activity holds it. Timed behaviour is checked by sampling just before and just
// after the moment it should happen.
class HouseCat : public HouseTapFixture {
protected:
    void SetUp() override {
        HouseTapFixture::SetUp();
        seedCat(80);
    }
    // Kept out of SetUp so a test can still change the stored profile after seeding, as the
    // toilet-need and skin tests do. Loading runs start-up but no frame, so two frames follow
    // here.
    void start() {
        loadHouse();
        runFrames(2);
    }
    vec3 catPos() { return catTransform().position(); }
    vec3 catForward() { return catTransform().forward(); }
    // Height is left out, so only movement across the floor counts. The default tolerance is tight
    // enough to mean "has not moved".
    static bool flatNear(vec3 a, vec3 b, float eps = 1e-4f) {
        return std::abs(a.x - b.x) < eps && std::abs(a.z - b.z) < eps;
    }
};

TEST_F(HouseCat, AFloorTapTurnsTheCatThenWalksItThere) {
    start();
    const vec3 target{1.2f, 0, -1.0f};
    tapFloorAt(target);
    EXPECT_TRUE(cat().ismoving);
    EXPECT_TRUE(cat().cat_moving);
    const vec3 before = catPos();
    // The moving flags are already set, yet after one frame the position must be unchanged,
    // because turning comes before walking.
    runFrames(1);
    EXPECT_TRUE(flatNear(catPos(), before)) << "it turns before it walks";

    runSeconds(3.5);
    EXPECT_FALSE(cat().ismoving) << "arrived";
    // The cat must end on the controller's own target almost exactly, while the tapped point is
    // only matched to 0.05, since the tap reaches the floor through the screen.
    EXPECT_NEAR(catPos().x, cat().tarPosition.x, 1e-5f);
    EXPECT_NEAR(catPos().z, cat().tarPosition.z, 1e-5f);
    EXPECT_NEAR(catPos().x, target.x, 0.05f);
    EXPECT_NEAR(catPos().z, target.z, 0.05f);
    EXPECT_EQ(catState(), "idle0");
    EXPECT_EQ(cat().CatStateAnima, 0);
}

TEST_F(HouseCat, ATapDuringAWalkMakesTheCatTurnAgainAndAFloorTapReplacesTheTarget) {
    start();
    tapFloorAt({1.5f, 0, -1.5f});
    const vec3 start = catPos();
    // Stops at the first frame in which the cat has left its spot, and after one second at the
    // latest. The two assertions that follow make sure the second tap really lands in the middle
    // of a walk and not during the first turn.
    for (int i = 0; i < 60 && flatNear(catPos(), start); ++i) runFrames(1);  // turned and under way
    ASSERT_TRUE(cat().ismoving);
    ASSERT_FALSE(cat().cat_round);
    tapFloorAt({-1.5f, 0, -1.5f});
    EXPECT_TRUE(cat().cat_round || cat().turntorun) << "the new tap makes it turn first";
    EXPECT_NEAR(cat().tarPosition.x, -1.5f, 0.05f);
    runSeconds(4);
    EXPECT_NEAR(catPos().x, -1.5f, 0.05f);
    EXPECT_NEAR(catPos().z, -1.5f, 0.05f);
}

TEST_F(HouseCat, ATargetStraightBehindSnapsAfterThreeSecondsOfTurning) {
    start();
    const vec3 p = catPos();
    // One unit exactly opposite to the facing direction, so the cat has a full half turn to make.
    const vec3 behind = p - catForward() * 1.0f;  // the cat faces the room; behind it is the sofa side
    // The walk is started by setting its flags directly instead of tapping, which keeps the target
    // precisely behind the cat.
    cat().ismoving = cat().cat_round = cat().cat_moving = cat().turntorun = true;
    cat().idletoturn = false;
    cat().setTarPosition(behind);
    // 2.9 s is 174 frames and the later 0.2 s adds 12, so the two checks sit at 2.9 s and 3.1 s,
    // on either side of the three-second limit.
    runSeconds(2.9);
    EXPECT_TRUE(cat().cat_round) << "still turning";
    EXPECT_TRUE(flatNear(catPos(), p));
    runSeconds(0.2);
    EXPECT_FALSE(cat().cat_round);
    const vec3 toTarget = glm::normalize(vec3(behind.x - p.x, 0, behind.z - p.z));
    // A dot product above 0.999 means less than about 2.6 degrees off, so the rest of the turn was
    // made in one go and not merely continued.
    EXPECT_GT(glm::dot(catForward(), toTarget), 0.999f) << "it faces the target at once";
}

TEST_F(HouseCat, FifteenIdleSecondsSendTheCatUpToTheCameraAndBack) {
    start();
    // With the two frames from start(), 890 frames (14.83 s) have passed at the first check and
    // 914 (15.23 s) at the second, which brackets the fifteen seconds.
    runSeconds(14.8);
    EXPECT_EQ(cat().CatStateAnima, 0);
    runSeconds(0.4);
    EXPECT_EQ(cat().CatStateAnima, 103);
    EXPECT_EQ(catState(), "GoToCamera");
    runSeconds(1.2);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(catTransform().localPosition(), vec3(0.17f, 0, -1.22f), 1e-4f)))
        << "in front of the camera";
    EXPECT_TRUE(shown("MainGame/AllGameObject/CarCamera"));
    runSeconds(7);
    EXPECT_EQ(cat().CatStateAnima, 0) << "free again";
    // This is the living room's usual spot for the cat, so the walk ends where it began.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(catTransform().localPosition(), vec3(-0.018f, 0, 0.063f), 1e-4f)));
}

// In every room the walk happens in, the close-up looks the cat in the face
// from near, with nothing of the room between (the bedroom's spot was in the bed).
TEST_F(HouseCat, TheWalkToTheCameraShowsTheFaceCloseInEveryRoom) {
    start();
    for (const char* enter : {"GoToLivingRoom", "GoToEatingRoom", "GoToSleepRoom", "GoToWcRoom"}) {
        SCOPED_TRACE(enter);
        // The room is entered by method name, so one loop can cover all four.
        pw::reflect::call(root(), enter);
        // Zeroed so that each room's idle wait starts from the same point, whatever time the
        // earlier rooms used up.
        root().frameCount = 0;
        runSeconds(17.5);  // fifteen idle seconds, then up to the camera
        ASSERT_EQ(catState(), "GoToCamera");
        ASSERT_TRUE(shown("MainGame/AllGameObject/CarCamera"));
        const pw::Transform& cam = find("MainGame/AllGameObject/CarCamera")->transform();
        pw::GameObject* head = find("MainGame/AllGameObject/Cat")->findDescendant("shetou");
        const vec3 toHead = head->transform().position() - cam.position();
        // The cat is scaled differently from room to room, so the distance limit grows with it: at
        // scale 1.5 the head must be within 0.9 units, at 2.8 within 1.68.
        const float scale = catTransform().lossyScale().y;
        EXPECT_LT(glm::length(toHead), 0.6f * scale) << "near the face";
        // 0.99 allows about 8 degrees between the camera's axis and the head.
        EXPECT_GT(glm::dot(glm::normalize(toHead), cam.forward()), 0.99f) << "aimed at it";
        EXPECT_LT(glm::dot(cam.forward(), catForward()), 0.0f) << "from in front";
        pw::RaycastHit hit;
        // The ray runs from the camera towards the head. Furniture standing in between would be
        // reported instead of a part of the cat, and the next check would name it.
        ASSERT_TRUE(world().service<pw::Physics>().raycast({cam.position(), toHead}, hit));
        EXPECT_TRUE(hit.object->isDescendantOf(*find("MainGame/AllGameObject/Cat")))
            << "the view is blocked by " << hit.object->name();
        runSeconds(10);  // back, and the close-up closed
        EXPECT_EQ(cat().CatStateAnima, 0);
        EXPECT_FALSE(shown("MainGame/AllGameObject/CarCamera"));
    }
}

// Watching the microwave, the cat turns its body away from the room: the
// close-up it opens comes round to the face.
TEST_F(HouseCat, TheMicrowaveCloseUpLooksTheTurnedCatInTheFace) {
    start();
    root().GoToEatingRoom();
    // Leaves the loop as soon as the cat is idle, after ten seconds at most, so that the tap does
    // not fall into another animation.
    for (int f = 0; f < 600 && !anima().isIdle(); ++f) runFrames(1);
    // The food bar covers part of the microwave: a tap on the part that shows.
    pw::GameObject* microwave = find("MainGame/AllGameObject/eat_room/chufang/weibolu");
    const pw::Bounds b = microwave->getComponent<pw::Collider>()->worldBounds();
    for (float x : {0.0f, -0.5f, -0.8f}) {
        // Tries the centre of the box first and then points nearer its low-x side. For a box from
        // 0 to 2 in x these are 1.0, 0.5 and 0.2.
        const glm::vec2 p = screenPointOf((b.min + b.max) * 0.5f + vec3(x, 0, 0) * (b.max - b.min) * 0.5f);
        pw::PointerHit hit;
        // Asks what a pointer at this spot would reach and skips it if something else is on top.
        // If no point is free, nothing is tapped and the WatchWeibo assertion fails.
        if (!world().service<pw::Input>().hitTest(p, hit) || hit.object != microwave) continue;
        tapAt(p);
        break;
    }
    ASSERT_TRUE(anima().isStateOn("WatchWeibo"));
    runSeconds(4);
    ASSERT_TRUE(shown("MainGame/AllGameObject/CarCamera"));
    const pw::Transform& cam = find("MainGame/AllGameObject/CarCamera")->transform();
    // The body part is used because the animation turns it, and not necessarily the cat object
    // above it. Its direction is flattened to the floor, and below -0.7 means the camera looks at
    // it within about 45 degrees of head-on.
    const vec3 body = find("MainGame/AllGameObject/Cat/body")->transform().forward();
    EXPECT_LT(glm::dot(cam.forward(), glm::normalize(vec3(body.x, 0, body.z))), -0.7f) << "facing the face";
}

// Toys and rides hide the main cat behind a model of their own: the play
// room's close-up looks that model in the face, not at the empty spot.
TEST_F(HouseCat, ThePlayRoomCloseUpFollowsTheModelThatPlays) {
    start();
    root().WaitGoToPlayRoom();
    runSeconds(0.5);
    // Each pair holds a toy's number and the model that stands in for the main cat while that toy
    // is played.
    for (auto [toy, path] : {std::pair{2, "ToyCats/boxcat"}, {7, "PlayCat/Cat_Cai"}}) {
        SCOPED_TRACE(toy);
        cat().testplaytoy(toy);
        runSeconds(5);
        pw::GameObject* model = find(std::string("MainGame/AllGameObject/") + path);
        ASSERT_TRUE(model->activeInHierarchy());
        // With the main cat hidden, a close-up still aimed at it would show nothing, so this
        // proves the head measured below is the one in view.
        ASSERT_FALSE(shown("MainGame/AllGameObject/Cat"));
        const pw::Transform& cam = find("MainGame/AllGameObject/CarCamera")->transform();
        const vec3 toHead = model->findDescendant("shetou")->transform().position() - cam.position();
        EXPECT_LT(glm::length(toHead), 0.6f * model->transform().lossyScale().y);
        EXPECT_GT(glm::dot(glm::normalize(toHead), cam.forward()), 0.99f);
        // Waits for the toy to finish, forty seconds at most, because the next toy in the loop has
        // to start with a free cat.
        for (int f = 0; f < 60 * 40 && cat().CatStateAnima != 0; ++f) runFrames(1);
        ASSERT_EQ(cat().CatStateAnima, 0);
    }
}

// Asleep the cat lies curled: seen from above, its head and its hind half
// meet at an angle round the front half, not in a straight line. Awake, the
// hind half hides inside the torso.
TEST_F(HouseCat, AsleepTheCatIsCurledUp) {
    start();
    pw::GameObject* model = find("MainGame/AllGameObject/Cat");
    auto* animator = model->getComponent<pw::Animator>();
    // Gives a part's position seen from above, with the height dropped; paths are relative to the
    // cat model.
    auto at = [&](const char* path) {
        const vec3 p = model->find(path)->transform().position();
        return glm::vec2(p.x, p.z);
    };
    // The animator is advanced by hand and no world frame runs, so the controller cannot change
    // the state between posing and measuring.
    animator->play("sleep", 0.0f);
    animator->advance(1.0f);
    const glm::vec2 middle = at("body/torso");
    const glm::vec2 toHead = glm::normalize(at("body/shetou") - middle);
    const glm::vec2 toHips = glm::normalize(at("body/hips/rump") - middle);
    // Both directions start at the torso, so a straight body gives -1. A value of -0.6 is an angle
    // of about 127 degrees, which is 53 short of straight.
    EXPECT_GT(glm::dot(toHead, toHips), -0.6f) << "bent by more than 50 degrees";
    animator->play("idle0", 0.0f);
    animator->advance(0.2f);
    EXPECT_LT(glm::distance(at("body/hips/rump"), at("body/torso")), 0.06f * catTransform().lossyScale().x);
}

// The target is a path below the main cat, and hold is how many seconds the reaction lasts before
// the want may come back.
struct PetCase {
    const char* target;
    const char* reaction;
    double hold;
};

class HousePetting : public HouseCat, public ::testing::WithParamInterface<PetCase> {};

TEST_P(HousePetting, AnIdleCatReactsAndTheWantMayReturnAfterTheHold) {
    const PetCase& c = GetParam();
    start();
    root().setEat(10);  // the cat asks for food
    runFrames(2);
    ASSERT_EQ(catState(), "wanteat");
    tapVisible(std::string("MainGame/AllGameObject/Cat/") + c.target);
    EXPECT_EQ(catState(), c.reaction);
    // Samples 0.2 s before and 0.2 s after the hold ends: for a hold of 5 that is 4.8 s and 5.2 s.
    runSeconds(c.hold - 0.2);
    EXPECT_EQ(catState(), c.reaction) << "the reaction runs its length";
    runSeconds(0.4);
    EXPECT_EQ(catState(), "wanteat") << "the want returns after the hold";
}

// The reaction doubles as the test's name, so each must be unique and contain only characters
// allowed in a test name.
INSTANTIATE_TEST_SUITE_P(Targets, HousePetting,
                         ::testing::Values(PetCase{"body/shetou/ear_l/LeftEarBox", "TouchLeftEar", 5},
                                           PetCase{"body/shetou/BrowBox", "touchhead", 5},
                                           PetCase{"body/shetou/BeardBox", "TouchBrow", 5},
                                           PetCase{"body/cat_body", "touchbody", 3},
                                           PetCase{"body/leg_fr/RightHandBox", "TouchRightFoot", 4}),
                         [](const auto& info) { return std::string(info.param.reaction); });

TEST_F(HouseCat, PettingIsIgnoredWhileWalkingWhenTheToiletNeedIsLowOrAnotherAnimationPlays) {
    // Overrides the seeded 80 before loading. 19 is the highest value still under the limit of 20.
    store().setInt("cat1_state_shit", 19);
    start();
    const std::string ear = "MainGame/AllGameObject/Cat/body/shetou/ear_l/LeftEarBox";
    tapVisible(ear);
    EXPECT_NE(catState(), "TouchLeftEar") << "toilet need below 20";

    // Lifts the need again so that only the walking flag can stop the next tap; that flag is
    // cleared afterwards for the same reason, leaving the playing animation as the sole obstacle.
    root().setShit(80);
    cat().cat_moving = true;
    tapVisible(ear);
    EXPECT_NE(catState(), "TouchLeftEar") << "while walking";
    cat().cat_moving = false;

    anima().play("nottoeat");
    tapVisible(ear);
    EXPECT_EQ(catState(), "nottoeat") << "while another animation plays";
}

TEST_F(HouseCat, TheWantBubbleShowsOneIconAndTheFliesOnlyForTheBath) {
    start();
    // The want's number is not the icon's number: 3 shows state1 with "wanteat", 2 shows state3
    // with "wantbatch", and 0 hides the bubble.
    anima().GoToSpecialState(3);
    EXPECT_EQ(catState(), "wanteat");
    EXPECT_TRUE(shown("MainGame/AllGameObject/Cat/catwant/state1"));
    for (const char* other : {"state0", "state2", "state3", "state4"})
        EXPECT_FALSE(shown(std::string("MainGame/AllGameObject/Cat/catwant/") + other));
    EXPECT_FALSE(shown("MainGame/AllGameObject/Cat/cangying"));
    // The state is changed behind the controller's back; if the repeated call applied the want
    // again, "wanteat" would return.
    anima().play("idle0");
    anima().GoToSpecialState(3);
    EXPECT_EQ(catState(), "idle0") << "the same want is applied once";

    anima().GoToSpecialState(2);
    EXPECT_EQ(catState(), "wantbatch");
    EXPECT_TRUE(shown("MainGame/AllGameObject/Cat/cangying"));
    EXPECT_TRUE(shown("MainGame/AllGameObject/Cat/catwant/state3"));
    anima().GoToSpecialState(0);
    EXPECT_FALSE(shown("MainGame/AllGameObject/Cat/catwant"));
    EXPECT_FALSE(shown("MainGame/AllGameObject/Cat/cangying"));
}

TEST_F(HouseCat, TappingTheBubbleTakesThePlayerToTheRoomOfTheNeed) {
    start();
    root().setEat(10);
    runFrames(2);
    ASSERT_TRUE(shown("MainGame/AllGameObject/Cat/catwant/state1")) << "the cat asks for food";
    tapObject("MainGame/AllGameObject/Cat/catwant/state1");
    EXPECT_EQ(root().roomid, 1) << "the eat bubble opens the kitchen";
}

TEST_F(HouseCat, TheSofaRestAndTheJumpDown) {
    start();
    tapObject("MainGame/AllGameObject/living_room/keting/shafa");
    EXPECT_EQ(cat().CatStateAnima, 1);
    runFrames(2);
    EXPECT_EQ(catState(), "jumpup");
    // The ordinary body target is off for as long as the cat is on the sofa and comes back after
    // the jump down, as does the scale of 2.3.
    EXPECT_FALSE(shown("MainGame/AllGameObject/Cat/body/cat_body"));
    runSeconds(2.2);
    EXPECT_TRUE(anima().isStateOn("sofa"));
    EXPECT_FLOAT_EQ(catTransform().localScale().x, 2.0f);
    tapObject("MainGame/AllGameObject/Cat/body/jumpdown");
    EXPECT_EQ(catState(), "jumpdown");
    runSeconds(1.6);
    EXPECT_EQ(cat().CatStateAnima, 0);
    EXPECT_FLOAT_EQ(catTransform().localScale().x, 2.3f);
    EXPECT_TRUE(shown("MainGame/AllGameObject/Cat/body/cat_body"));
}

TEST_F(HouseCat, TheTvIsAOneOffThatFreesTheCatAtItsEnd) {
    start();
    tapObject("MainGame/AllGameObject/living_room/keting/tv_keting");
    // The cat is taken at once, and the same value 103 marks the walk to the camera and the play
    // at the fridge; all three end with the cat free.
    EXPECT_EQ(cat().CatStateAnima, 103);
    EXPECT_TRUE(anima().isStateOn("WatchTV"));
    runSeconds(1.2);
    EXPECT_EQ(
        component<pw::Animator>("MainGame/AllGameObject/living_room/keting/tv_keting")->currentStateName(),
        "tvding1");
    runSeconds(5);
    EXPECT_EQ(cat().CatStateAnima, 0);
    EXPECT_EQ(catState(), "idle0");
}

TEST_F(HouseCat, TheLitterBoxDoorRefusesAFullCatAndSlidesForOthers) {
    start();
    root().GoToWcRoom();
    runFrames(1);
    const std::string box = "MainGame/AllGameObject/bath_room/weishengjian/maoshapen";
    // 90 is refused here and 89 accepted below, which pins the limit exactly.
    root().setShit(90);
    const vec3 hood{-1.11f, 1.3f, 0.9f};  // above the cat sitting before it
    tapObjectAt(box, hood);
    EXPECT_EQ(catState(), "nottoeat");
    EXPECT_FALSE(cat().iswcdoor_move);

    anima().play("idle0");
    root().setShit(89);
    // An arbitrary marker, set so that the check after the tap can tell whether the step was
    // touched.
    cat().CatAnimaStep = 7;
    const vec3 closed = find("MainGame/AllGameObject/bath_room/weishengjian/wc_door")->transform().position();
    tapObjectAt(box, hood);
    EXPECT_EQ(cat().CatStateAnima, 1);
    EXPECT_EQ(cat().CatAnimaStep, 7) << "the step stays";
    EXPECT_TRUE(cat().iswcdoor_open);
    const vec3 moved = find("MainGame/AllGameObject/bath_room/weishengjian/wc_door")->transform().position();
    EXPECT_NEAR(glm::length(moved - closed), 0.2f, 1e-4f) << "0.1 a frame, two frames";
    // One second is enough for the slide to finish; the door must then rest on the position of the
    // wc_door_open object.
    runSeconds(1);
    EXPECT_FALSE(cat().iswcdoor_move);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(
        find("MainGame/AllGameObject/bath_room/weishengjian/wc_door")->transform().position(),
        find("MainGame/AllGameObject/bath_room/weishengjian/wc_door_open")->transform().position(), 1e-5f)));
}

TEST_F(HouseCat, TheFridgeDoorsOpenOnceAtATimeAndTheLowerOneSendsTheCatToPlay) {
    start();
    root().GoToEatingRoom();
    runFrames(1);
    auto* fridge = component<pawhouse::openthedoor>("MainGame/AllGameObject/eat_room/chufang/fridge");
    ASSERT_NE(fridge, nullptr);
    EXPECT_EQ(cat().opendoors, fridge) << "the fridge registers itself";
    const std::string up = "MainGame/AllGameObject/eat_room/chufang/fridge/IceUpDoor";
    const glm::quat shut = find(up)->transform().localRotation();
    tapVisible(up);
    EXPECT_TRUE(fridge->IsIceUpDoor);
    runSeconds(2.5);
    const glm::quat open = find(up)->transform().localRotation();
    // A quaternion and its negative are the same rotation, hence the absolute value. Equal
    // rotations give 1, and below 0.9 means a swing of more than about 51 degrees.
    EXPECT_LT(std::abs(glm::dot(open, shut)), 0.9f) << "swung open";
    fridge->OpenIceUpDoor();  // a tap while open does nothing
    runSeconds(5);
    EXPECT_FALSE(fridge->IsIceUpDoor) << "closed again three seconds after opening";
    EXPECT_GT(std::abs(glm::dot(find(up)->transform().localRotation(), shut)), 0.999999f);

    tapVisible("MainGame/AllGameObject/eat_room/chufang/fridge/IceDownDoor");
    EXPECT_EQ(cat().CatStateAnima, 103);
    EXPECT_EQ(catState(), "PlayIce");
    runSeconds(8.2);
    EXPECT_EQ(cat().CatStateAnima, 0) << "the animation's end frees the cat";
}

TEST_F(HouseCat, EachCatHasItsOwnSkinAndGetsMuddy) {
    store().setInt("player_cat1_catid", 2);
    start();
    auto furColor = [&](const char* model) {
        return component<pw::MeshRenderer>(std::string("MainGame/AllGameObject/") + model + "/body/torso")
            ->color;
    };
    // Builds the material from the content and reads its colour, so the expected values follow the
    // content instead of being repeated here.
    auto material = [&](const char* path) {
        std::string error;
        auto built = world().contentSource()->buildResource(world(), path, error);
        return built->getComponent<pw::MeshRenderer>()->color;
    };
    cat().SelectCatShow();
    cat().CatClear();
    EXPECT_EQ(furColor("Cat"), material("CatMaterial/Cat/Cat02"));
    // The bath model is a separate object, so it has to receive the skin as well as the main cat.
    EXPECT_EQ(furColor("Cat_Bathe"), material("CatMaterial/Cat/Cat02"));
    EXPECT_EQ(component<pw::MeshRenderer>("MainGame/AllGameObject/Cat/body/shetou/eye_l/iris")->color,
              material("CatMaterial/Cat/Eye02"));
    EXPECT_EQ(component<pw::MeshRenderer>("MainGame/AllGameObject/Cat/body/stripe0")->color,
              material("CatMaterial/Cat/Stripe02"));
    pw::GameObject* mud = find("MainGame/AllGameObject/Cat/body/mud");
    ASSERT_NE(mud, nullptr);
    EXPECT_FALSE(mud->activeSelf());
    cat().CatDirty();
    EXPECT_EQ(furColor("Cat"), material("CatMaterial/Cat/Cat02_stain"));
    EXPECT_EQ(furColor("ToyCats/boxcat"), material("CatMaterial/Cat/Cat02_stain"));
    // Muddy is the same cat with spots of mud, matching its portrait.
    EXPECT_EQ(furColor("Cat"), material("CatMaterial/Cat/Cat02"));
    // The clean and stained furs have the same colour, so the mud object is what tells a dirty cat
    // from a clean one.
    EXPECT_TRUE(mud->activeSelf());
    cat().CatClear();
    EXPECT_EQ(furColor("Cat"), material("CatMaterial/Cat/Cat02"));
    EXPECT_FALSE(mud->activeSelf());
}

}  // namespace
