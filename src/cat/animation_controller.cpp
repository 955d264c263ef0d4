/*
 * Plays named states on the house cat's animator, and turns a numbered want into an animation plus
 * an icon in the cat's bubble. awake finds the cat and its animator once under MainGame; the play
 * and query methods go through that cached pointer and tolerate its absence. Wants enter through
 * GoToSpecialState, which picks a table row, plays its animation and has CatWantBox show the icon.
 * PlayIdle1 closes a one-off animation and drops the want again.
 */
#include "cat/animation_controller.h"

#include "cat/cat_controller.h"
#include "cat/playball.h"
#include "core/game_root.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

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
struct Want {
    const char* animation;
    int icon;  // -1: bubble hidden
};
// By want: 0 none, 1 toilet, 2 bath, 3 eat, 4 sleep, 5 play.
constexpr Want kWants[] = {{"idle0", -1},  {"wantwc", 2},    {"wantbatch", 3},
                           {"wanteat", 1}, {"wantsleep", 4}, {"wantplay", 0}};
// currentState returns a reference, so its fallback must outlive the call.
const std::string kNone;
}  // namespace

void AnimationController::awake() {
    _MainGame = world().find("MainGame");
    Cat = house("AllGameObject/Cat");
    CatAnim = Cat ? Cat->getComponent<pw::Animator>() : nullptr;
    if (!CatAnim) PW_WARN("AnimationController: the house has no cat animator");
}

pw::GameObject* AnimationController::house(const char* path) const {
    return _MainGame ? _MainGame->find(path) : nullptr;
}

void AnimationController::play(const std::string& actname) {
    if (CatAnim) CatAnim->play(actname);
}

bool AnimationController::isplaying(const std::string& aniname) const {
    return CatAnim && CatAnim->isName(aniname);
}

bool AnimationController::isIdle() const {
    return CatAnim && CatAnim->isTag("idle");
}

bool AnimationController::isStateOn(const std::string& tag) const {
    return CatAnim && CatAnim->isTag(tag);
}

const std::string& AnimationController::currentState() const {
    return CatAnim ? CatAnim->currentStateName() : kNone;
}

void AnimationController::GoToSpecialState(int special) {
    // Asking again for the want already shown does not restart its animation.
    if (special == special_state) return;
    special_state = special;
    pw::GameObject* flies = house("AllGameObject/Cat/cangying");
    if (flies) flies->setActive(false);
    // An unknown number is still remembered in special_state, but it must not index the six rows;
    // animation and bubble stay as they were.
    if (special < 0 || special > 5) return;
    const Want& want = kWants[special];
    play(want.animation);
    pw::GameObject* bubble = house("AllGameObject/Cat/catwant");
    if (want.icon < 0) {
        if (bubble) bubble->setActive(false);
        return;
    }
    CatWantBox(want.icon);
    if (special == 2 && flies) {
        flies->setActive(true);
        if (auto* a = flies->getComponent<pw::Animator>()) a->playFromStartNow("fly");
    }
    // Has to follow CatWantBox, which has just switched the bubble on.
    if (special == 5) {
        auto* root = getComponent<GameRoot>();
        if (root && root->roomid == room::PlayRoom && bubble) bubble->setActive(false);
    }
}

void AnimationController::CatWantBox(int stateid) {
    pw::GameObject* bubble = house("AllGameObject/Cat/catwant");
    if (!bubble) return;
    bubble->setActive(true);
    // The icon number is not the want number: want 3 has icon 1, so "state1" stays on and its
    // siblings go off.
    const std::string shown = "state" + std::to_string(stateid);
    for (const auto& child : bubble->children()) child->setActive(child->name() == shown);
}

void AnimationController::PlayIdle1() {
    // A playball on the cat takes over the whole ending; the steps below are for a cat without
    // one.
    if (Cat)
        if (auto* p = Cat->getComponent<playball>()) {
            p->PlayIdle1();
            return;
        }
    // Played directly because GoToSpecialState returns early when no want was showing.
    play("idle0");
    if (auto* cat = getComponent<CatController>()) cat->CatStateAnima = catstate::Free;
    GoToSpecialState(want::None);
}

}  // namespace pawhouse
