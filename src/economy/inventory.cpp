// The player's wealth: gold, gems and item counts live in the store only; this
// file credits them, shows the balances and builds the food bar from the stock.
#include <climits>
#include <cstdint>
#include <string>

#include "cat/feeding_food_item.h"
#include "cat/toy_item.h"
#include "core/game_root.h"
#include "data/res.h"
#include "data/saved_keys.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"
#include "platform/ui/text.h"

namespace pawhouse {

PW_REFLECT(GameRoot) {
    r.field("FoodOfPen", &GameRoot::FoodOfPen);
    r.field("Got_Prop_Buffer", &GameRoot::Got_Prop_Buffer);
    r.method("ShowProp", &GameRoot::ShowProp);
    r.method("SyncCoins", &GameRoot::SyncCoins);
    r.method("SyncFoodItems", &GameRoot::SyncFoodItems);
    r.method("SyncToyItems", &GameRoot::SyncToyItems);
    r.method("SyncToyCount", &GameRoot::SyncToyCount);
}

namespace {

void setText(pw::GameObject* object, const std::string& text) {
    if (auto* t = object ? object->getComponent<pw::Text>() : nullptr) t->text = text;
}

// Balances are 32-bit; a credit past the top stays at the top rather than
// wrapping to a debt.
int saturatingAdd(int value, int add) {
    const std::int64_t sum = static_cast<std::int64_t>(value) + add;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

void addTo(pw::ProfileStore& store, const std::string& key, int count) {
    store.setInt(key, saturatingAdd(store.getInt(key, 0), count));
}

pw::GameObject* barContent(pw::GameObject* bar) {
    return bar ? bar->find("Viewport/Content") : nullptr;
}

pw::GameObject* newTile(pw::World& world, const char* resource, pw::GameObject* content) {
    pw::GameObject* tile = world.instantiate(resource, content);
    if (!tile) return nullptr;
    tile->transform().setLocalScale(glm::vec3(1.0f));
    tile->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    return tile;
}

}  // namespace

void GameRoot::GotProps(int itemid, int count) {
    pw::ProfileStore& store = pw::profileStore();
    pw::StoreBatch credit(store);  // the item count and its currency together
    addTo(store, keys::item(itemid), count);
    if (itemid == 2) addTo(store, keys::CoinMoney, count);
    if (itemid == 1) addTo(store, keys::CoinGolds, count);
}

int GameRoot::ShowProp(int itemid) const {
    const std::string key = keys::item(itemid);
    pw::ProfileStore& store = pw::profileStore();
    return store.hasKey(key) ? store.getInt(key, 0) : 0;
}

void GameRoot::SyncCoins() {
    pw::ProfileStore& store = pw::profileStore();
    const std::string gold = std::to_string(store.getInt(keys::CoinGolds, 0));
    const std::string gems = std::to_string(store.getInt(keys::CoinMoney, 0));
    setText(gold_text, gold);
    setText(shop_gold_text, gold);
    if (UIRoot) setText(UIRoot->find("MagicCat/gold/Text"), gold);
    setText(money_text, gems);
    setText(shop_money_text, gems);
}

void GameRoot::SyncFoodItems() {
    pw::ProfileStore& store = pw::profileStore();
    item_foods.clear();
    for (int key = 1; key <= Res::FoodInfos.Count(); ++key) {
        const FoodInfo* food = Res::FoodInfos.find(key);
        if (!food) continue;
        const std::string countKey = keys::item(food->ItemId);
        if (store.hasKey(countKey) && store.getInt(countKey, 0) > 0) item_foods.push_back(*food);
    }
    pw::GameObject* content = barContent(ToolBars.size() > 1 ? ToolBars[1] : nullptr);
    if (!content) {
        PW_WARN_AT(owner(), "the food bar has no Viewport/Content");
        return;
    }
    // The old tiles go at the end of the frame; hidden now so they neither
    // take taps nor hold places in the bar.
    for (const auto& child : content->children()) {
        child->setActive(false);
        world().destroy(child.get());
    }
    for (const FoodInfo& food : item_foods)
        if (pw::GameObject* tile = newTile(world(), "UI/food_item_", content))
            if (auto* item = tile->getComponent<FoodItem>()) item->ShowFood(food);
    if (pw::GameObject* tile = newTile(world(), "UI/food_item_", content))
        if (auto* item = tile->getComponent<FoodItem>()) item->ShowAdd();
}

// Every toy gets a tile, whatever its count; the toy bar has no add tile.
void GameRoot::SyncToyItems() {
    pw::GameObject* content = barContent(ToolBars.empty() ? nullptr : ToolBars[0]);
    if (!content) {
        PW_WARN_AT(owner(), "the toy bar has no Viewport/Content");
        return;
    }
    for (int key = 1; key <= Res::ToyInfos.Count(); ++key)
        if (pw::GameObject* tile = newTile(world(), "UI/toy_item_", content))
            if (auto* item = tile->getComponent<ToyItem>()) item->ShowToy(Res::ToyInfos[key]);
}

void GameRoot::SyncToyCount() {
    pw::GameObject* content = UIRoot ? UIRoot->find("toolbar/plays/Viewport/Content") : nullptr;
    if (!content) return;
    for (const auto& child : content->children())
        if (pw::Component* toy = child->getComponent("ToyItem")) pw::reflect::call(*toy, "SyncToy");
}

}  // namespace pawhouse
