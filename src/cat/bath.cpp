// The bath on the cat's side: clearing the bubble patches at the start of a
// bath, and the taps on the bathing cat (a quick double tap shakes the head's
// bubbles off).
#include "cat/bathepaomo.h"
#include "cat/cat_controller.h"
#include "core/game_codes.h"
#include "core/game_root.h"
#include "platform/anim/animator.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace pawhouse {

PW_REFLECT(CatController) {
    r.method("ClearAllPaoPao", &CatController::ClearAllPaoPao);
    r.method("ClearHeadPaoPao", &CatController::ClearHeadPaoPao);
}

PW_REFLECT(GameRoot) {
    r.field("PaoPaoCount", &GameRoot::PaoPaoCount);
    r.field("PaoPaoHead", &GameRoot::PaoPaoHead);
}

namespace {
template <class F>
void eachPatch(pw::GameObject* parent, F f) {
    if (!parent) return;
    for (const auto& child : parent->children())
        if (auto* patch = child->getComponent<bathepaomo>()) f(*patch);
}
}  // namespace

void CatController::ClearAllPaoPao() {
    // The parents may have been hidden by an older bath start; the bubbles are what counts.
    for (pw::GameObject* parent : {PaoPao, PaoPao1}) {
        if (parent) parent->setActive(true);
        eachPatch(parent, [](bathepaomo& p) { p.DestroyPaoPao(); });
    }
    if (gameroot) {
        gameroot->PaoPaoCount = 0;
        gameroot->PaoPaoHead = 0;
    }
}

void CatController::ClearHeadPaoPao() {
    eachPatch(PaoPao, [](bathepaomo& p) { p.ClearPaoPao(); });
}

void CatController::bathtubState(bool tapped, const std::string& target) {
    if (!tapped || !gameroot || gameroot->roomid != room::Bathtub || target != "Cat_Bathe") return;
    pw::Animator* a = bathecat ? bathecat->getComponent<pw::Animator>() : nullptr;
    if (gameroot->PaoPaoHead < 1) {
        if (a) a->crossFade("bathetouch", 0.1f);
        return;
    }
    t2 = world().clock().local();
    const double apart = world().clock().fromLocal(t2) - world().clock().fromLocal(t1);
    if (apart >= 0.0 && apart < 0.3) {
        if (a) a->crossFade("ClearPaoPao", 0.1f);
        invoke("ClearHeadPaoPao", 2.2);
    }
    t1 = t2;
}

}  // namespace pawhouse
