// The seasonal gift: from 20 to 31 December the house puts a gift box out
// until the profile has received its seasonal piece of clothing; opening it
// shows "GetChristmas" and gives the piece (the Santa hat).
#include <string>

#include "cat/cat_controller.h"
#include "core/game_codes.h"
#include "core/game_root.h"
#include "data/res.h"
#include "data/saved_keys.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"

namespace pawhouse {

PW_REFLECT(GameRoot) {
    r.method("GotChritmasCloth", &GameRoot::GotChritmasCloth);
    r.method("GotChritmasUI", &GameRoot::GotChritmasUI);
}

namespace {
constexpr const char* kGiftBox = "AllGameObject/GiftBoxEffect/liwuhe";
constexpr int kSeasonalCloth = 10;  // ClothesInfos: the Santa hat

// The piece's slot and its position in the slot (pieces of a slot in key order, from 1).
std::pair<int, int> slotPosition(int clothId) {
    const ClothesInfo* piece = Res::ClothesInfos.find(clothId);
    if (!piece) return {0, 0};
    int position = 0;
    for (const auto& [key, info] : Res::ClothesInfos) {
        if (info.Type == piece->Type) ++position;
        if (key == clothId) break;
    }
    return {piece->Type, position};
}
}  // namespace

void GameRoot::putOutSeasonalGift() {
    const pw::LocalDateTime now = world().clock().local();
    if (now.month != 12 || now.day < 20) return;
    if (pw::profileStore().getInt(keys::ChristmasGot, 0) == 1) return;
    if (cat_ && cat_->CatStateAnima != catstate::Free) return;
    GotChritmasCloth();
}

void GameRoot::GotChritmasCloth() {
    if (newplayStep() <= 30) return;
    pw::GameObject* box = MainGame ? MainGame->find(kGiftBox) : nullptr;
    if (!box || !cat_) {
        PW_WARN_AT(owner(), "GotChritmasCloth: no gift box \"MainGame/%s\"", kGiftBox);
        return;
    }
    box->setActive(true);
    if (auto* animator = box->getComponent<pw::Animator>()) animator->play("giftboxappear");
    playGameSound(sound::GiftBoxAppear);
    oldstate = cat_->CatStateAnima;
    cat_->CatStateAnima = catstate::SeasonalBox;
    cat_->CatAnimaStep = 0;
}

void GameRoot::GotChritmasUI() {
    pw::GameObject* panel = UIRoot ? UIRoot->find("GetChristmas") : nullptr;
    if (!panel) {
        PW_WARN_AT(owner(), "the house has no \"Canvas/GetChristmas\"");
        return;
    }
    panel->setActive(true);
    if (pw::GameObject* cn = panel->find("CN")) cn->setActive(IsChinese);
    if (pw::GameObject* en = panel->find("EN")) en->setActive(!IsChinese);
    // The piece is the player's as soon as it is shown.
    pw::ProfileStore& store = pw::profileStore();
    const auto [type, position] = slotPosition(kSeasonalCloth);
    if (type > 0) store.setInt(keys::clothOwned(type, position), 1);
    store.setInt(keys::ChristmasGot, 1);
}

}  // namespace pawhouse
