/*
 * Shows one toy's picture and saved count, and spends a piece when the tile is tapped. The profile
 * store holds the count, which is read afresh for each redraw and tap. ShowToy has to come first,
 * since it sets the toy that the other methods work on.
 */
#include "cat/toy_item.h"

#include <string>

#include "cat/cat_controller.h"
#include "core/game_codes.h"
#include "core/game_root.h"
#include "data/saved_keys.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pawhouse {

PW_REFLECT(ToyItem) {
    r.field("_GameData", &ToyItem::_GameData);
    r.field("toy_icon", &ToyItem::toy_icon);
    r.field("toy_count", &ToyItem::toy_count);
    r.method("SyncToy", &ToyItem::SyncToy);
    r.method("SelectToy", &ToyItem::SelectToy);
    r.method("puttoy", &ToyItem::puttoy);
    r.method("showtoyeffect", &ToyItem::showtoyeffect);
    r.method("closeeffect", &ToyItem::closeeffect);
    r.method("cattoplay", &ToyItem::cattoplay);
}

namespace {
constexpr int kTutorialOver = 20;  // the toy bar waits for the end of the tutorial
}  // namespace

int ToyItem::count() const {
    return pw::profileStore().getInt(keys::item(cur_toy.ItemId), 0);
}

void ToyItem::ShowToy(const ToyInfo& toyinfo) {
    cur_toy = toyinfo;
    SyncToy();
    if (toy_icon) toy_icon->sprite = "Props/prop_" + std::to_string(toyinfo.ItemId);
    _GameData = world().find("GameData");
}

void ToyItem::SyncToy() {
    pw::ProfileStore& store = pw::profileStore();
    const std::string key = keys::item(cur_toy.ItemId);
    // A toy never owned gets a saved 0, so its key exists from the first showing.
    if (!store.hasKey(key)) store.setInt(key, 0);
    if (toy_count) toy_count->text = std::to_string(store.getInt(key, 0));
}

void ToyItem::SelectToy() {
    GameRoot* root = _GameData ? _GameData->getComponent<GameRoot>() : nullptr;
    CatController* cat = _GameData ? _GameData->getComponent<CatController>() : nullptr;
    if (!root || !cat) {
        PW_WARN_AT(owner(), "toy tile used before the house is ready");
        return;
    }
    // Taps during the tutorial or while the cat is busy are dropped without a message.
    if (GameRoot::newplayStep() < kTutorialOver || cat->CatStateAnima != catstate::Free) return;
    const int left = count();
    if (left <= 0) {
        root->GoToToyShop();
        root->isfromplayroom = true;
        return;
    }
    root->countTask(taskkind::Toys);
    // This makes the cat busy, so a quick second tap stops at the check above and cannot spend
    // another piece. The play goes by Id, the stock by ItemId.
    cat->testplaytoy(cur_toy.Id);
    // Saved before the redraw, which reads the store again: 3 left becomes 2 and the tile shows 2.
    pw::profileStore().setInt(keys::item(cur_toy.ItemId), left - 1);
    ShowToy(cur_toy);  // the tile stays, showing 0 when that was the last
    root->playGameSound(sound::Click);
}

}  // namespace pawhouse
