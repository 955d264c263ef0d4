// The play room's four rides. Each takes the cat off its normal model and plays
// a ride model with the camera moved closer: the trampoline (jumps chosen with
// buttons, pays nothing), the swing (until the floor is tapped), the slide, and
// the colourful ball. The swing and the slide end with the toy's play gain.
#include <string>

#include "cat/cat_controller.h"
#include "cat/playball.h"
#include "core/game_codes.h"
#include "core/game_root.h"
#include "data/saved_keys.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/world.h"

namespace pawhouse {

PW_REFLECT(GameRoot) {
    r.field("FristCatBeng", &GameRoot::FristCatBeng);
    r.method("TrampolineShow", &GameRoot::TrampolineShow);
    r.method("TrampolineAction2", &GameRoot::TrampolineAction2);
    r.method("TrampolineAction3", &GameRoot::TrampolineAction3);
    r.method("TrampolineAction4", &GameRoot::TrampolineAction4);
    r.method("TrampolineAction5", &GameRoot::TrampolineAction5);
    r.method("TrampolineReturn", &GameRoot::TrampolineReturn);
    r.method("GoToSwing", &GameRoot::GoToSwing);
    r.method("EndSwingBtn", &GameRoot::EndSwingBtn);
    r.method("SwingReturn", &GameRoot::SwingReturn);
    r.method("GoToSlider", &GameRoot::GoToSlider);
    r.method("SliderReturn", &GameRoot::SliderReturn);
    r.method("GoToCaiBall", &GameRoot::GoToCaiBall);
}

namespace {

// Camera poses: local position; all three share the angles and field of view.
const glm::vec3 kTrampolinePose{0.0f, 4.0f, -23.6f};
const glm::vec3 kSwingPose{0.0f, 4.0f, -22.5f};
const glm::vec3 kPlayRoomPose{0.0f, 3.3f, -29.0f};

pw::Animator* animatorOf(pw::GameObject* g) {
    return g ? g->getComponent<pw::Animator>() : nullptr;
}

}  // namespace

void GameRoot::rideCamera(const glm::vec3& position) {
    if (!MainCamera) return;
    MainCamera->transform().setLocalPosition(position);
    MainCamera->transform().setLocalEulerAngles({6.6f, 0.33f, 0.0f});
    MainCamera->fieldOfView = 27.0f;
}

// Shows the ride model at "AllGameObject/PlayCat/" + model, and the normal cat
// while it is hidden (or the other way round). The ride brings its own
// trampoline, swing or slide to the middle of the view, so the room's one
// stands aside meanwhile.
void GameRoot::rideShown(const char* model, bool on) {
    setActive(house((std::string("AllGameObject/PlayCat/") + model).c_str()), on);
    if (cat_) setActive(cat_->box, !on);
    static constexpr std::pair<const char*, const char*> kScenery[] = {
        {"Cat_Beng", "trampoline"}, {"Cat_Swing", "swing_set"}, {"Cat_Slider", "slide"}};
    for (const auto& [ride, prop] : kScenery)
        if (std::string(model) == ride)
            setActive(house((std::string("AllGameObject/play_room/youlechang/") + prop).c_str()), !on);
}

// ---- trampoline -----------------------------------------------------------------------

void GameRoot::TrampolineShow() {
    if (!FristCatBeng) {
        pw::GameObject* parent = house("AllGameObject/PlayCat");
        pw::GameObject* beng = world().instantiate("CatModel/Cat_Beng", parent);
        if (!beng) {
            PW_ERROR_AT(owner(), "the trampoline cat \"CatModel/Cat_Beng\" cannot be made");
            return;
        }
        beng->setName("Cat_Beng");
        FristCatBeng = true;
        cat_beng = animatorOf(beng);
        if (cat_) {
            cat_->skinModel(beng, cat_bathe_value < 50);
            if (auto* clothes = beng->getComponent<playball>()) clothes->OnLoadCloth();
            cat_->bengcat = beng;
        }
    }
    rideCamera(kTrampolinePose);
    setActive(ui("MainUI"), false);
    setActive(ui("toolbar"), false);
    setActive(ui("playroom/play"), false);
    setActive(ui("playroom/beng"), true);
    labelBackButton("playroom/beng/buttons");
    rideShown("Cat_Beng", true);
    if (cat_) cat_->CatStateAnima = catstate::OneOff;
    if (cat_beng) {
        cat_beng->setInteger("BengId", 1);
        cat_beng->playFromStartNow("Beng1");
    }
}

void GameRoot::trampolineJump(int id) {
    playGameSound(sound::Click);
    if (cat_beng) cat_beng->setInteger("BengId", id);
}

void GameRoot::TrampolineAction2() {
    trampolineJump(2);
}
void GameRoot::TrampolineAction3() {
    trampolineJump(3);
}
void GameRoot::TrampolineAction4() {
    trampolineJump(4);
}
void GameRoot::TrampolineAction5() {
    trampolineJump(5);
}

void GameRoot::TrampolineReturn() {
    playGameSound(sound::PanelClose);
    rideCamera(kPlayRoomPose);
    setActive(ui("MainUI"), false);
    setActive(ui("toolbar"), true);
    setActive(ui("playroom/play"), true);
    setActive(ui("playroom/beng"), false);
    rideShown("Cat_Beng", false);
    if (cat_) cat_->CatStateAnima = catstate::Free;
}

// ---- swing ----------------------------------------------------------------------------

void GameRoot::GoToSwing() {
    rideCamera(kSwingPose);
    setActive(ui("toolbar"), false);
    rideShown("Cat_Swing", true);
    if (cat_) cat_->CatStateAnima = catstate::Swing;
    cat_qiuqian = animatorOf(house("AllGameObject/PlayCat/Cat_Swing"));
    if (cat_qiuqian) {
        cat_qiuqian->setBool("Finish", false);
        cat_qiuqian->playFromStartNow("StartSwing");
    }
}

void GameRoot::EndSwingBtn() {
    if (cat_qiuqian) cat_qiuqian->setBool("Finish", true);
}

void GameRoot::SwingReturn() {
    rideCamera(kPlayRoomPose);
    setActive(ui("toolbar"), true);
    rideShown("Cat_Swing", false);
    if (cat_) cat_->EndSwing();
}

// ---- slide ----------------------------------------------------------------------------

void GameRoot::GoToSlider() {
    rideCamera(kSwingPose);
    setActive(ui("toolbar"), false);
    rideShown("Cat_Slider", true);
    if (cat_) cat_->CatStateAnima = catstate::OneOff;
    cat_slider = animatorOf(house("AllGameObject/PlayCat/Cat_Slider"));
    if (cat_slider) cat_slider->playFromStartNow("CatSlider");
}

void GameRoot::SliderReturn() {
    rideCamera(kPlayRoomPose);
    setActive(ui("toolbar"), true);
    rideShown("Cat_Slider", false);
    if (cat_) {
        cat_->CatStateAnima = catstate::Free;
        cat_->EndSwing();
    }
}

// ---- colourful ball ---------------------------------------------------------------------

void GameRoot::GoToCaiBall() {
    pw::GameObject* ride = house("AllGameObject/PlayCat/Cat_Cai");
    // The ride shows first: its circling runs only while it is active.
    rideShown("Cat_Cai", true);
    if (pw::Component* around = ride ? ride->getComponent("CatAround") : nullptr)
        pw::reflect::call(*around, "ShowCaiQiu");
    else
        PW_WARN_AT(owner(), "the colour-ball ride has no CatAround yet");
}

}  // namespace pawhouse
