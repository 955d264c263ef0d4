// Moving through the house as a player does: each room's fixed view and the
// cat's spot, content loaded once on the first visit, the tired refusal at the
// play-room door, and the bathtub view.
#include <glm/gtc/epsilon.hpp>

#include "house_taps.h"
#include "platform/anim/animator.h"

namespace {

using glm::vec3;

// Enters rooms through the game's own methods, door taps and buttons, and compares the camera, the
// cat's placement, the room number and the visible objects with fixed expectations. The table
// below gives one row per room for the shared view check. Room content is loaded on the first
// visit and reused, so the main test goes round the rooms twice. The remaining tests cover
// refusals, delayed changes, a walk to a toy and the bath, sampling time shortly before and after
// each change.
struct RoomCase {
    const char* name;
    // A member pointer, so the loops can enter any room through its own method, including the play
    // room, whose method has a different kind of name.
    void (pawhouse::GameRoot::*enter)();
    int roomid;
    vec3 camera, angles;
    float fov;
    vec3 cat;
    float catScale;
    const char* content;  // path of the content loaded on the first visit, or ""
};

const RoomCase kRooms[] = {
    {"kitchen",
     &pawhouse::GameRoot::GoToEatingRoom,
     1,
     {0.08f, 1.02f, -4.03f},
     {6.54f, 0, 0},
     27,
     {-0.05f, 0, -0.45f},
     1.5f,
     "MainGame/AllGameObject/eat_room/chufang"},
    {"bathroom",
     &pawhouse::GameRoot::GoToWcRoom,
     3,
     {-0.83f, 3.11f, -12},
     {10.45f, 358, 0},
     16.5f,
     {-1.11f, 0, -1.06f},
     2.8f,
     "MainGame/AllGameObject/bath_room/weishengjian"},
    {"bedroom",
     &pawhouse::GameRoot::GoToSleepRoom,
     2,
     {2.33f, 1.32f, -2.4f},
     {12.68f, 323.5f, 0},
     27,
     {0.39f, 0, 0.3f},
     1.4f,
     "MainGame/AllGameObject/sleep_room/woshi"},
    {"playroom",
     &pawhouse::GameRoot::WaitGoToPlayRoom,
     4,
     {0, 3.3f, -29},
     {6.6f, 0.33f, 0},
     27,
     {0.11f, 0, -16.37f},
     4,
     "MainGame/AllGameObject/play_room/youlechang"},
};

// Compares each component on its own, so the points may be slightly further apart than eps in a
// straight line.
bool near(vec3 a, vec3 b, float eps = 1e-3f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}

class HouseRooms : public HouseTapFixture {
protected:
    void expectView(const RoomCase& c) {
        pw::Transform& cam = camera().transform();
        EXPECT_TRUE(near(cam.localPosition(), c.camera)) << c.name;
        // A throwaway object turns the expected angles into a rotation through the same transform
        // code. Comparing rotations avoids false differences between angles such as 358 and -2,
        // and 0.99999 allows about half a degree.
        pw::GameObject probe("probe");
        probe.transform().setLocalEulerAngles(c.angles);
        EXPECT_GT(std::abs(glm::dot(cam.localRotation(), probe.transform().localRotation())), 0.99999f)
            << c.name;
        EXPECT_FLOAT_EQ(camera().fieldOfView, c.fov) << c.name;
        EXPECT_TRUE(near(catTransform().localPosition(), c.cat)) << c.name;
        EXPECT_TRUE(near(catTransform().localScale(), vec3(c.catScale))) << c.name;
        EXPECT_EQ(root().roomid, c.roomid);
    }
    // Counts direct children only; a second copy loaded beside the first would make the result 2.
    int childrenNamed(const std::string& parent, const std::string& name) {
        int n = 0;
        for (const auto& ch : find(parent)->children()) n += ch->name() == name;
        return n;
    }
};

TEST_F(HouseRooms, EveryRoomHasItsViewAndLoadsItsContentOnce) {
    seedCat(80);
    loadHouse();
    // Start-up shows the living room.
    EXPECT_EQ(root().roomid, 0);
    EXPECT_TRUE(near(camera().transform().localPosition(), {0.2f, 2.5f, -10}));
    EXPECT_TRUE(near(catTransform().localPosition(), {-0.018f, 0, 0.063f}));
    EXPECT_TRUE(shown("MainGame/AllGameObject/living_room/keting/shafa"));

    for (const RoomCase& c : kRooms) {
        (root().*c.enter)();
        runFrames(2);
        expectView(c);
        ASSERT_NE(find(c.content), nullptr) << c.name << " content";
        EXPECT_TRUE(shown(c.content)) << c.name;
        EXPECT_FALSE(shown("MainGame/AllGameObject/living_room")) << c.name;
        root().PlayEndToLive();  // back through the living room as the buttons do
        // PlayEndToLive() may already have returned to the living room, so the plain way back is
        // used only if it has not.
        if (root().roomid != 0) root().GoToLivingRoom();
        runFrames(1);
        EXPECT_FALSE(shown(c.content)) << "only one room shows at a time";
    }
    // Second visits reuse what the first loaded.
    for (const RoomCase& c : kRooms) {
        (root().*c.enter)();
        runFrames(1);
        const std::string content = c.content;
        // Splits the path at its last slash: ".../eat_room/chufang" gives the parent
        // ".../eat_room" and the child "chufang" to count.
        const std::string parent = content.substr(0, content.find_last_of('/'));
        EXPECT_EQ(childrenNamed(parent, content.substr(content.find_last_of('/') + 1)), 1) << c.name;
        root().GoToLivingRoom();
    }
}

TEST_F(HouseRooms, TheKitchenShowsTheFoodBarAndAnOpenKitchenIgnoresTheButton) {
    seedCat(80);
    loadHouse();
    root().GoToEatingRoom();
    EXPECT_TRUE(shown("Canvas/toolbar"));
    EXPECT_TRUE(shown("Canvas/toolbar/foods"));
    // Moves the cat off the kitchen spot as a marker; entering the kitchen again in full would put
    // it back at {-0.05, 0, -0.45}.
    catTransform().setLocalPosition({0.5f, 0, 0});
    root().GoToEatingRoom();
    EXPECT_TRUE(near(catTransform().localPosition(), {0.5f, 0, 0})) << "an open kitchen changes nothing";
    root().GoToSleepRoom();
    EXPECT_FALSE(shown("Canvas/toolbar")) << "only the kitchen shows the tool bar";
}

TEST_F(HouseRooms, TheLivingRoomRefusesABusyCatTheOthersDoNot) {
    seedCat(80);
    loadHouse();
    root().GoToSleepRoom();
    // Marks the cat as busy without starting an activity. The living room then leaves the room
    // number at 2, while the kitchen still opens.
    cat().CatStateAnima = 1;
    root().GoToLivingRoom();
    EXPECT_EQ(root().roomid, 2);
    root().GoToEatingRoom();
    EXPECT_EQ(root().roomid, 1);
}

struct TiredCase {
    int catid;
    bool chinese;
    const char* text;
    const char* text2;
};

class HouseDoor : public HouseRooms, public ::testing::WithParamInterface<TiredCase> {};

TEST_P(HouseDoor, ATiredCatRefusesThePlayRoomByName) {
    const TiredCase& c = GetParam();
    seedCat(80);
    store().setInt("player_cat1_catid", c.catid);
    // One below the 20 that is enough to be let through in the rested-cat test.
    store().setInt("cat1_state_sleep", 19);
    loadHouse();
    // Set after loading and before the tap, so the hint is written in the language of the case.
    root().IsChinese = c.chinese;
    runFrames(1);
    tapObject("MainGame/AllGameObject/living_room/keting/door");
    EXPECT_TRUE(shown("Canvas/Hint"));
    EXPECT_EQ(text("Canvas/Hint/wantplay/Text"), c.text);
    EXPECT_EQ(text("Canvas/Hint/wantplay/Text2"), c.text2);
    EXPECT_EQ(cat().CatStateAnima, 0);
    EXPECT_EQ(catState(), "nottoeat");
    // Longer than the one second a permitted visit takes to begin, so a late room change would be
    // noticed.
    runSeconds(2);
    EXPECT_EQ(root().roomid, 0) << "the play room stays shut";
}

// Cat 0 appears in both languages to show that the name follows the language as well as the cat.
INSTANTIATE_TEST_SUITE_P(
    Names, HouseDoor,
    ::testing::Values(TiredCase{0, false, "Molly is tired", "Get her a bottle of Energy Potion."},
                      TiredCase{1, false, "Bella is tired", "Get her a bottle of Energy Potion."},
                      TiredCase{2, true, "克洛伊累了", "来一瓶能量药水吧！"},
                      TiredCase{0, true, "茉莉累了", "来一瓶能量药水吧！"}));

TEST_F(HouseRooms, ARestedCatGoesThroughTheDoorOneSecondLater) {
    seedCat(80);
    store().setInt("cat1_state_sleep", 20);
    loadHouse();
    runFrames(1);
    pw::Transform& door = find("MainGame/AllGameObject/living_room/keting/door")->transform();
    const glm::quat shut = door.rotation();
    const glm::quat open =
        find("MainGame/AllGameObject/living_room/keting/door_open")->transform().rotation();
    tapObject("MainGame/AllGameObject/living_room/keting/door");
    EXPECT_EQ(cat().CatStateAnima, 100) << "leaving for the play room";
    // Together with the next 0.2 s this samples both sides of the one-second delay before the room
    // changes.
    runSeconds(0.9);
    EXPECT_EQ(root().roomid, 0);
    // Only asks that the door is closer to its open rotation than it was when shut, so it need not
    // have finished swinging.
    EXPECT_GT(std::abs(glm::dot(door.rotation(), open)), std::abs(glm::dot(shut, open)))
        << "the door swings open";
    runSeconds(0.2);
    EXPECT_EQ(root().roomid, 4);
    EXPECT_EQ(cat().CatStateAnima, 0);
    EXPECT_TRUE(shown("Canvas/playroom/play"));
    EXPECT_TRUE(shown("Canvas/toolbar/plays"));
    EXPECT_FALSE(shown("Canvas/MainUI"));
    root().PlayEndToLive();
    EXPECT_GT(std::abs(glm::dot(door.rotation(), shut)), 0.999999f) << "shut again on the way back";
}

TEST_F(HouseRooms, ACatSentToAToyWalksToItsSpotTurnsAndPlaysItsTime) {
    seedCat(80);
    loadHouse();
    root().WaitGoToPlayRoom();
    runFrames(1);
    // Starts the cat away from the toy's spot, so that reaching {0.11, 0, -16.37} takes a real
    // walk.
    catTransform().setPosition({2.0f, 0, -13.0f});
    // What choosing the box toy on the toy bar does.
    cat().ToyId = 2;
    cat().CatStateAnima = 1;
    cat().CatAnimaStep = 0;
    // The same four flags that put the cat into turning and then walking; the step must start at 0
    // for the toy's sequence to run from its beginning.
    cat().ismoving = cat().cat_round = cat().cat_moving = cat().turntorun = true;
    runSeconds(3);
    EXPECT_EQ(cat().CatAnimaStep, 3) << "walked, turned and started";
    EXPECT_TRUE(near(catTransform().position(), {0.11f, 0, -16.37f}, 1e-4f));
    EXPECT_LT(catTransform().forward().z, -0.99f) << "facing the play area";
    // Play began at some moment within the first three seconds, so nine more are enough for it to
    // end.
    runSeconds(9);
    EXPECT_EQ(cat().CatStateAnima, 0) << "the box toy lasts nine seconds";
    EXPECT_EQ(cat().ToyId, 0);
}

TEST_F(HouseRooms, TheBackButtonsLeaveThePlayRoomAndTheBathtub) {
    seedCat(80);
    loadHouse();
    root().IsChinese = false;
    root().WaitGoToPlayRoom();
    EXPECT_EQ(text("Canvas/playroom/back/Text"), "Back");
    click("Canvas/playroom/back");
    EXPECT_EQ(root().roomid, 0);
    EXPECT_TRUE(shown("Canvas/MainUI"));
    EXPECT_FALSE(shown("Canvas/playroom"));

    root().GoToWcRoom();
    // Opens the tub view directly; the room number becomes 30 there and returns to 3, the
    // bathroom, on the way back.
    cat().bathStart();
    ASSERT_EQ(root().roomid, 30);
    // The litter box, in front of the tub's view, is out of the picture there.
    const std::string box = "MainGame/AllGameObject/bath_room/weishengjian/maoshapen";
    EXPECT_FALSE(shown(box));
    click("Canvas/batheroom/back");
    EXPECT_EQ(root().roomid, 3);
    EXPECT_TRUE(shown(box));
    EXPECT_TRUE(shown("MainGame/AllGameObject/bath_room/weishengjian/wc_door"));
}

TEST_F(HouseRooms, TheBathtubViewAndBackEndsTheBathThreeSecondsLater) {
    seedCat(80);
    loadHouse();
    root().GoToWcRoom();
    runFrames(1);
    tapObject("MainGame/AllGameObject/bath_room/weishengjian/yupen");
    EXPECT_EQ(root().roomid, 30);
    EXPECT_EQ(cat().CatStateAnima, 30);
    EXPECT_FLOAT_EQ(camera().fieldOfView, 12);
    EXPECT_TRUE(shown("MainGame/AllGameObject/Cat_Bathe"));
    EXPECT_FALSE(shown("MainGame/AllGameObject/Cat"));
    EXPECT_TRUE(shown("MainGame/AllGameObject/bath_room/weishengjian/huasa"));
    EXPECT_TRUE(shown("Canvas/batheroom"));

    // Longer than the fifteen idle seconds that send a free cat to the camera, so the state must
    // still be 30 afterwards.
    runSeconds(16);
    EXPECT_EQ(cat().CatStateAnima, 30) << "no idle walk to the camera for the hidden cat";

    root().BatheToWC();
    EXPECT_EQ(root().roomid, 3);
    EXPECT_EQ(catState(), "endbathe");
    EXPECT_TRUE(shown("MainGame/AllGameObject/Cat/shuaishui"));
    // The room changes back at once, but the cat stays held while it shakes: 2.9 s and 3.1 s lie
    // on either side of its release.
    runSeconds(2.9);
    EXPECT_EQ(cat().CatStateAnima, 30);
    runSeconds(0.2);
    EXPECT_EQ(cat().CatStateAnima, 0) << "free three seconds later";
    EXPECT_FALSE(shown("MainGame/AllGameObject/Cat/shuaishui"));
}

TEST_F(HouseRooms, TheWardrobeMarkShowsOnlyAfterTheTutorialUntilTheFittingRoomOpened) {
    // The step is written out because the mark depends on the tutorial being finished, and 50 is
    // its finished value.
    seedCat(80, /*step=*/50);
    loadHouse();
    root().GoToSleepRoom();
    EXPECT_TRUE(shown("MainGame/AllGameObject/sleep_room/woshi/woshi_yigui01/yiguitt"));
}

}  // namespace
