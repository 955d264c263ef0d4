// The play room's rides, played through: each hides the normal cat, moves the
// camera closer and hands the cat back free; the swing and the slide pay the
// toy's play points, the trampoline nothing.
#include "data/res.h"
#include "house_taps.h"
#include "minigames/ride_models.h"
#include "platform/anim/animator.h"

namespace {

// Puts the cat on each ride by tap or direct call, runs simulated time, and compares the cat's
// state, the camera, the objects on show and the play value. The house tests begin with
// inPlayRoom, which seeds and loads the house, and the swing and slide tests then call rideToy
// before the ride starts. Play values are read before a ride ends and again seconds later, so a
// late payout is seen too. The pose test needs no house and drives a bare Cat_Beng_Contr.
const std::string kPlayCat = "MainGame/AllGameObject/PlayCat";

class Rides : public HouseTapFixture {
protected:
    // The bathe value is stored after seedCat, so seeding cannot overwrite it, and before
    // loadHouse, so the house starts with it.
    void inPlayRoom(int bathe = 80) {
        seedCat(60);
        store().setInt("cat1_state_bathe", bathe);
        loadHouse();
        root().WaitGoToPlayRoom();
        runFrames(2);
    }
    glm::vec3 cameraAt() { return root().MainCamera->transform().localPosition(); }
    // Counts by name, so a second Cat_Beng made by mistake would raise the result to 2.
    int bengChildren() {
        int n = 0;
        for (const auto& c : find(kPlayCat)->children()) n += c->name() == "Cat_Beng";
        return n;
    }
    // A toy handed over to its ride, as the toy bar does once the cat is there.
    void rideToy(int toy) {
        // ToyId also picks the row of ToyInfos whose Hunger is paid when the ride ends.
        cat().ToyId = toy;
        cat().CatStateAnima = 1;
        cat().CatAnimaStep = 3;
    }
};

TEST_F(Rides, TheTrampolineIsMadeOnceJumpsAsChosenAndPaysNothing) {
    inPlayRoom(40);
    tapObject("MainGame/AllGameObject/play_room/youlechang/trampoline/Indicator");
    ASSERT_EQ(bengChildren(), 1);
    EXPECT_TRUE(root().FristCatBeng);
    EXPECT_EQ(cat().CatStateAnima, 103);
    EXPECT_FALSE(shown("MainGame/AllGameObject/Cat"));
    EXPECT_TRUE(shown(kPlayCat + "/Cat_Beng"));
    EXPECT_TRUE(shown("Canvas/playroom/beng"));
    EXPECT_FALSE(shown("Canvas/toolbar"));
    // Against the resting place (0, 3.3, -29) the camera is 5.4 nearer and 0.7 higher.
    EXPECT_EQ(cameraAt(), glm::vec3(0, 4, -23.6f));
    EXPECT_FLOAT_EQ(root().MainCamera->fieldOfView, 27.0f);
    ASSERT_NE(root().cat_beng, nullptr);
    EXPECT_TRUE(root().cat_beng->isName("Beng1"));

    click("Canvas/playroom/beng/buttons/jump3");
    // The jump need not change on the click itself; 1.3 s later both the animator and the pose
    // must have followed.
    runSeconds(1.3);
    EXPECT_TRUE(root().cat_beng->isName("Beng3"));
    auto* poses = component<pawhouse::Cat_Beng_Contr>(kPlayCat + "/Cat_Beng");
    EXPECT_EQ(poses->bengid, 3);
    EXPECT_TRUE(shown(kPlayCat + "/Cat_Beng/body/pose3"));
    EXPECT_FALSE(shown(kPlayCat + "/Cat_Beng/body/pose1"));

    const int play = root().cat_play_value;
    click("Canvas/playroom/beng/buttons/back");
    EXPECT_EQ(cat().CatStateAnima, 0);
    EXPECT_TRUE(shown("MainGame/AllGameObject/Cat"));
    EXPECT_FALSE(shown(kPlayCat + "/Cat_Beng"));
    EXPECT_TRUE(shown("Canvas/toolbar"));
    EXPECT_EQ(cameraAt(), glm::vec3(0, 3.3f, -29));
    runSeconds(2);
    EXPECT_EQ(root().cat_play_value, play) << "the trampoline pays nothing";

    // The first Cat_Beng was hidden, not destroyed, so a second show must bring it back without
    // adding another.
    root().TrampolineShow();
    EXPECT_EQ(bengChildren(), 1) << "made once per visit of the house";
}

TEST_F(Rides, TheTrampolineCatShowsMudOnlyIfTheBathNeedWasLowWhenItWasMade) {
    inPlayRoom(40);
    root().TrampolineShow();
    // The pointer is kept across the return and the second show, which works because the same
    // Cat_Beng is reused.
    pw::GameObject* mud = find(kPlayCat + "/Cat_Beng")->findDescendant("mud");
    ASSERT_NE(mud, nullptr);
    EXPECT_TRUE(mud->activeSelf());
    root().TrampolineReturn();
    // Changes the live need, not the stored one: going from 40 to 90 would remove the mud if the
    // look were worked out again.
    root().cat_bathe_value = 90;
    root().TrampolineShow();
    EXPECT_TRUE(mud->activeSelf()) << "made once, with the look of that moment";
}

TEST_F(Rides, ACleanCatMakesACleanTrampolineCat) {
    inPlayRoom(80);
    root().TrampolineShow();
    EXPECT_FALSE(find(kPlayCat + "/Cat_Beng")->findDescendant("mud")->activeSelf());
}

TEST_F(Rides, PoseVariantsFollowTheJumpsAndJumpFourKeepsThePoseOnShow) {
    pawhouse::Cat_Beng_Contr contr;
    std::vector<std::unique_ptr<pw::GameObject>> poses;
    for (int i = 0; i < 4; ++i) {
        poses.push_back(std::make_unique<pw::GameObject>("pose"));
        // The controller gets plain pointers; the vector poses owns the objects.
        contr.Cat_Bengs.push_back(poses.back().get());
    }
    // One digit per pose in order, so a single comparison also shows that no second pose is left
    // on.
    auto onShow = [&] {
        std::string s;
        for (auto& p : poses) s += p->activeSelf() ? '1' : '0';
        return s;
    };
    contr.ChangeCat(2);
    EXPECT_EQ(onShow(), "0100");
    // Starting from pose 2 tells the cases apart: keeping gives "0100", while taking 4 as a pose
    // number would give "0001". Jump 5 is the one that shows the fourth pose.
    contr.ChangeCat(4);
    EXPECT_EQ(onShow(), "0100");
    contr.ChangeCat(5);
    EXPECT_EQ(onShow(), "0001");
    contr.ChangeCat(1);
    EXPECT_EQ(onShow(), "1000");
}

TEST_F(Rides, TheSwingGoesOnUntilTheFloorIsTappedThenPaysTheToysPoints) {
    inPlayRoom();
    rideToy(9);
    root().GoToSwing();
    EXPECT_EQ(cat().CatStateAnima, 104);
    EXPECT_TRUE(shown(kPlayCat + "/Cat_Swing"));
    EXPECT_FALSE(shown("MainGame/AllGameObject/Cat"));
    EXPECT_EQ(cameraAt(), glm::vec3(0, 4, -22.5f));
    // Twenty seconds without input show that the swing has no time limit of its own in that span.
    runSeconds(20);
    EXPECT_TRUE(root().cat_qiuqian->isName("StartSwing")) << "still swinging";
    EXPECT_EQ(cat().CatStateAnima, 104);

    const int play = root().cat_play_value;
    tapFloorAt({-1.5f, 0.0f, -20.0f});
    // Halfway through the ending: the stop animation plays and the camera is raised, and the cat
    // comes back within the next 2.6 s.
    runSeconds(2.6);
    EXPECT_TRUE(root().cat_qiuqian->isName("StopSwing"));
    EXPECT_GT(cameraAt().y, 4.6f) << "lifted for the last high swings";
    runSeconds(2.6);
    EXPECT_EQ(cat().CatStateAnima, 0);
    EXPECT_EQ(cat().ToyId, 0);
    EXPECT_TRUE(shown("MainGame/AllGameObject/Cat"));
    EXPECT_FALSE(shown(kPlayCat + "/Cat_Swing"));
    EXPECT_EQ(cameraAt(), glm::vec3(0, 3.3f, -29));
    runSeconds(3);
    // The need is capped at 100: a value of 90 with a payout of 20 must end at 100, not 110.
    EXPECT_EQ(root().cat_play_value, std::min(100, play + pawhouse::Res::ToyInfos[9].Hunger));
}

TEST_F(Rides, TheSlideRunsOnceAndReturnsTheCatFreeWithItsPoints) {
    inPlayRoom();
    rideToy(8);
    const int play = root().cat_play_value;
    root().GoToSlider();
    EXPECT_EQ(cat().CatStateAnima, 103);
    EXPECT_TRUE(shown(kPlayCat + "/Cat_Slider"));
    EXPECT_TRUE(root().cat_slider->isName("CatSlider"));
    // Together with the 0.2 s below, this pins the end of the slide between 3.9 and 4.1 s after
    // its start.
    runSeconds(3.9);
    EXPECT_EQ(cat().CatStateAnima, 103);
    runSeconds(0.2);
    EXPECT_EQ(cat().CatStateAnima, 0);
    EXPECT_FALSE(shown(kPlayCat + "/Cat_Slider"));
    EXPECT_TRUE(shown("MainGame/AllGameObject/Cat"));
    EXPECT_EQ(cameraAt(), glm::vec3(0, 3.3f, -29));
    runSeconds(3);
    EXPECT_EQ(root().cat_play_value, std::min(100, play + pawhouse::Res::ToyInfos[8].Hunger));
}

}  // namespace
