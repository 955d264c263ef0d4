// The gift-box states of the cat: 11 while the four-hourly gift waits in the
// living room, 311 while the seasonal gift does. A tap opens the box; once
// the lid is off (and the player is in the living room) the prize shows.
#include <string>

#include "cat/cat_controller.h"
#include "core/game_codes.h"
#include "core/game_root.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace pawhouse {

PW_REFLECT(CatController) {
    r.method("TouchGiftBox", &CatController::TouchGiftBox);
    r.method("showtimerewardeffect", &CatController::showtimerewardeffect);
    r.method("showtimegotpropeffect", &CatController::showtimegotpropeffect);
    r.method("ShowChristmasUI", &CatController::ShowChristmasUI);
    r.method("CloseChirstmas", &CatController::CloseChirstmas);
    r.method("CloseTimeEffect", &CatController::CloseTimeEffect);
}

namespace {
constexpr const char* kGiftBox = "AllGameObject/GiftBoxEffect/liwuhe";
constexpr const char* kInnerGift = "AllGameObject/GiftBoxEffect/liwuhe/Dummy001/GiftBox/liwuhe";
// Steps of a gift-box state: waiting, opening, prize scheduled, prize shown.
constexpr int kOpening = 11;
constexpr int kPrizeScheduled = 12;
constexpr int kPrizeShown = 13;
}  // namespace

void CatController::giftBoxState(bool tapped, const std::string& target) {
    const bool living = gameroot && gameroot->roomid == room::Living;
    if (tapped && target == "GiftBox") {
        if (CatStateAnima == catstate::TimeRewardBox ? living : CatAnimaStep == 0) TouchGiftBox();
    }
    if (CatAnimaStep == kOpening && living) {
        invoke(CatStateAnima == catstate::TimeRewardBox ? "showtimegotpropeffect" : "ShowChristmasUI", 1.8);
        CatAnimaStep = kPrizeScheduled;
    }
}

void CatController::TouchGiftBox() {
    playGameSound(sound::GiftBoxTap);
    pw::GameObject* box = house(kGiftBox);
    auto* animator = box ? box->getComponent<pw::Animator>() : nullptr;
    if (!animator || !animator->isName("giftboxidle")) return;
    animator->play("giftboxtouch");
    playGameSound(sound::GiftBoxOpen);
    invoke("showtimerewardeffect", 1.0);
    CatAnimaStep = kOpening;
}

void CatController::showtimerewardeffect() {
    if (pw::GameObject* inner = house(kInnerGift)) inner->setActive(true);
}

void CatController::showtimegotpropeffect() {
    if (gameroot) gameroot->GotRewardTimeEffect();
    CatAnimaStep = kPrizeShown;
}

void CatController::ShowChristmasUI() {
    if (gameroot) gameroot->GotChritmasUI();
    CatAnimaStep = kPrizeShown;
}

void CatController::CloseTimeEffect() {
    // Every prize the box holds is shown and paid, one window after another.
    if (gameroot && !gameroot->Got_Prop_Buffer.empty()) {
        gameroot->GotRewardTimeEffect();
        return;
    }
    const int old = gameroot ? gameroot->oldstate : catstate::Free;
    CatStateAnima = old;
    CatAnimaStep = old != catstate::Free ? 1 : 0;
    if (pw::GameObject* inner = house(kInnerGift)) inner->setActive(false);
    if (pw::GameObject* box = house(kGiftBox)) box->setActive(false);
    if (gameroot) gameroot->GotItFinish();
}

void CatController::CloseChirstmas() {
    if (pw::GameObject* panel = _GameRoot ? _GameRoot->find("GetChristmas") : nullptr)
        panel->setActive(false);
    const int old = gameroot ? gameroot->oldstate : catstate::Free;
    CatStateAnima = old;
    CatAnimaStep = old != catstate::Free ? 1 : 0;
    if (pw::GameObject* inner = house(kInnerGift)) inner->setActive(false);
    if (pw::GameObject* box = house(kGiftBox)) box->setActive(false);
}

}  // namespace pawhouse
