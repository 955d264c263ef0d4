#include "cat/animation_controller.h"

#include "cat/cat_controller.h"
#include "core/game_root.h"
#include "economy/show_effect.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"

namespace pawhouse {

PW_REFLECT(AnimationController) {
    r.field("special_state", &AnimationController::special_state);
    r.method("play", &AnimationController::play);
    r.method("isplaying", &AnimationController::isplaying);
    r.method("isIdle", &AnimationController::isIdle);
    r.method("isStateOn", &AnimationController::isStateOn);
    r.method("isAnimaType", &AnimationController::isAnimaType);
    r.method("GoToSpecialState", &AnimationController::GoToSpecialState);
    r.method("CatWantBox", &AnimationController::CatWantBox);
    r.method("PlayIdle1", &AnimationController::PlayIdle1);
}

namespace {
bool isIdleName(const std::string& name) {
    return name.rfind("idle", 0) == 0;
}
const char* const kWantAnimations[] = {"idle0", "wantwc", "wantbatch", "wanteat", "wantsleep", "wantplay"};
}  // namespace

void AnimationController::play(const std::string& actname) {
    const bool wasOneOff = !isIdleName(current_) && current_.rfind("want", 0) != 0;
    current_ = actname;
    if (!isIdleName(actname) && actname.rfind("want", 0) != 0 && !wasOneOff)
        invoke("PlayIdle1", kOneOffSeconds);
}

bool AnimationController::isIdle() const {
    return isIdleName(current_) || current_.rfind("want", 0) == 0;
}

bool AnimationController::isStateOn(const std::string& tag) const {
    return tag == "idle" && isIdle();
}

void AnimationController::GoToSpecialState(int special) {
    if (special == special_state) return;
    if (special < 0 || special > 5) return;
    special_state = special;
    if (isIdle()) current_ = kWantAnimations[special];
}

void AnimationController::CatWantBox(int stateid) {
    PW_DEBUG("want bubble state%d", stateid);
}

void AnimationController::PlayIdle1() {
    const std::string ended = current_;
    current_ = "idle0";
    special_state = 0;
    auto* cat = getComponent<CatController>();
    if (cat && cat->CatStateAnima == 103) cat->CatStateAnima = 0;
    // The level-up celebration ends by opening the level's reward window.
    if (ended == "Action41") {
        auto* root = getComponent<GameRoot>();
        auto* effect = getComponent<ShowEffect>();
        if (root && effect) effect->ShowEffects(0, 1, root->levelRewardCount(), 0);
    }
}

}  // namespace pawhouse
