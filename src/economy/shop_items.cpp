/*
 * Runs the goods and gold pack purchases and the small animation that follows a bought item. A
 * slot keeps a copy of the record it shows, and pressing it charges the balance that record calls
 * for, or passes on to unlocking when the padlock is up. A gold pack row changes no balance
 * itself: it fills in a prompt and hands over its pack id, and the prompt's button makes the
 * exchange. Balances live in the profile store, so methods read them there when needed and call
 * SyncCoins after changing them. A slot must be shown before it can be paid for.
 */
#include "economy/shop_items.h"

#include <algorithm>
#include <climits>
#include <string>

#include "core/game_root.h"
#include "data/res.h"
#include "data/saved_keys.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pawhouse {

// The quoted names are separate from the C++ members, so renaming a member leaves its registered
// name as it was until it is changed here too.
PW_REFLECT(ShopFoodItem) {
    r.field("FoodIcon", &ShopFoodItem::FoodIcon);
    r.field("Locking", &ShopFoodItem::Locking);
    r.field("LockText", &ShopFoodItem::LockText);
    r.field("Name", &ShopFoodItem::Name);
    r.field("FoodPrice", &ShopFoodItem::FoodPrice);
    r.field("goldtype", &ShopFoodItem::goldtype);
    r.field("moneytype", &ShopFoodItem::moneytype);
    r.field("ShoppingTrolley", &ShopFoodItem::ShoppingTrolley);
    r.field("_GameData", &ShopFoodItem::_GameData);
    r.field("prop_type", &ShopFoodItem::prop_type);
    r.method("ClearFood", &ShopFoodItem::ClearFood);
    r.method("PayFood", &ShopFoodItem::PayFood);
    r.method("BuyFoodAnima", &ShopFoodItem::BuyFoodAnima);
}

PW_REFLECT(Shop_Gold) {
    r.field("goods_count", &Shop_Gold::goods_count);
    r.field("goods_pay", &Shop_Gold::goods_pay);
    r.field("goods_icon", &Shop_Gold::goods_icon);
    r.field("goldid", &Shop_Gold::goldid);
    r.method("GotGoldPay", &Shop_Gold::GotGoldPay);
    r.method("BuyGoldInShop", &Shop_Gold::BuyGoldInShop);
}

PW_REFLECT(BuyItemHint) {
    r.field("goldid", &BuyItemHint::goldid);
    r.method("BuyGoldsBtnInShop", &BuyItemHint::BuyGoldsBtnInShop);
}

PW_REFLECT(flytocar) {
    r.field("_target", &flytocar::_target);
    r.field("_from", &flytocar::_from);
    r.field("_moveTime", &flytocar::_moveTime);
    r.field("_timeCount", &flytocar::_timeCount);
    r.field("canmove", &flytocar::canmove);
}

namespace {

// Looks the controller up by object name on each call. The result is null when either the object
// or its component is missing, so callers test it.
GameRoot* gameRoot(pw::World& world) {
    pw::GameObject* data = world.find("GameData");
    return data ? data->getComponent<GameRoot>() : nullptr;
}
int level() {
    return pw::profileStore().getInt(keys::PropertyLevel, 1);
}

}  // namespace

// ---- goods slot ------------------------------------------------------------------

GameRoot* ShopFoodItem::root() const {
    // A wired _GameData wins; the search by name is only the fallback for a slot that has none.
    pw::GameObject* data = _GameData ? _GameData : world().find("GameData");
    return data ? data->getComponent<GameRoot>() : nullptr;
}

// Compares the saved level with the level the goods need: with 5 needed, level 4 shows the padlock
// and level 5 opens the slot. It must run last in ShowFood and ShowToy, because it switches off
// the currency mark they have just switched on.
void ShopFoodItem::lockFor(int unlocked) {
    GameRoot* r = root();
    const bool chinese = r && r->IsChinese;
    const bool locked = level() < unlocked;
    pw::setActive(Locking, locked);
    // The lock's words take the price row: no price or currency mark under them.
    pw::setActive(FoodPrice, !locked);
    // There is no branch for an open slot: the marks chosen by the caller then stay as they are.
    if (locked) {
        pw::setActive(goldtype, false);
        pw::setActive(moneytype, false);
    }
    // What is not for sale yet shows faded under its padlock.
    if (FoodIcon) FoodIcon->color = locked ? glm::vec4(1.0f, 1.0f, 1.0f, 0.45f) : glm::vec4(1.0f);
    if (locked && LockText)
        LockText->text =
            chinese ? std::to_string(unlocked) + "级解锁" : "Unlock at level " + std::to_string(unlocked);
}

void ShopFoodItem::ShowFood(const FoodInfo& food) {
    empty = false;
    // Kept by value so that PayFood can charge for what the slot displays without another table
    // lookup.
    curfood = food;
    prop_type = 0;
    if (FoodIcon) {
        pw::setActive(FoodIcon, true);
        FoodIcon->sprite = "shop/shop_" + std::to_string(food.ItemId);
        FoodIcon->setNativeSize();
    }
    GameRoot* r = root();
    if (Name) Name->text = r && r->IsChinese ? food.Name : food.IapName;
    if (FoodPrice) FoodPrice->text = std::to_string(food.Gold);
    // Type 1 is priced in coins and any other value in gems. PayFood repeats this test to pick the
    // balance, so the two must change together.
    pw::setActive(goldtype, food.MoneyType == 1);
    pw::setActive(moneytype, food.MoneyType != 1);
    lockFor(food.UnLocked);
}

void ShopFoodItem::ShowToy(const ToyInfo& toy) {
    empty = false;
    curtoy = toy;
    prop_type = 1;
    if (FoodIcon) {
        pw::setActive(FoodIcon, true);
        FoodIcon->sprite = "Props/prop_" + std::to_string(toy.ItemId);
        FoodIcon->setNativeSize();
    }
    GameRoot* r = root();
    if (Name) Name->text = r && r->IsChinese ? toy.Name : toy.IapName;
    if (FoodPrice) FoodPrice->text = std::to_string(toy.Gold);
    // Toys have no currency choice here: the coin mark is fixed, and PayFood likewise charges
    // coins whenever prop_type is 1.
    pw::setActive(goldtype, true);
    pw::setActive(moneytype, false);
    lockFor(toy.UnLocked);
}

void ShopFoodItem::ClearFood() {
    // The old record and prop_type stay in the slot; this flag alone is what makes PayFood refuse
    // it.
    empty = true;
    pw::setActive(FoodIcon, false);
    if (Name) Name->text.clear();
    if (FoodPrice) FoodPrice->text.clear();
    // A cleared slot sells nothing: no lock, no currency mark.
    pw::setActive(Locking, false);
    pw::setActive(goldtype, false);
    pw::setActive(moneytype, false);
}

// Takes id and price from the record chosen by prop_type, then goes one of three ways: a locked
// slot asks to unlock, a short balance calls the notice for the missing currency, and otherwise
// the item is granted and paid for.
void ShopFoodItem::PayFood() {
    GameRoot* r = root();
    if (!r || empty) return;
    pw::ProfileStore& store = pw::profileStore();
    const bool toy = prop_type == 1;
    const int itemId = toy ? curtoy.ItemId : curfood.ItemId;
    const int price = toy ? curtoy.Gold : curfood.Gold;
    // The lock is read from the padlock that lockFor switched, not from the level, so a slot drawn
    // before a level-up counts as locked until it is shown again.
    if (Locking && Locking->gameObject().activeSelf()) {
        // Integer division drops the remainder: a price of 255 gives 25.
        r->BuyUnLockGoods(price / 10, itemId, 0);
        return;
    }
    const bool gold = toy || curfood.MoneyType == 1;
    const char* key = gold ? keys::CoinGolds : keys::CoinMoney;
    const int balance = store.getInt(key, 0);
    if (balance < price) {
        if (gold)
            r->GoldLess();
        else
            r->StoneLess();
    } else {
        pw::StoreBatch purchase(store);  // the item and its price land together
        r->GotProps(itemId, 1);
        // The balance is read again after GotProps, so that a change made to it during that call
        // would not be overwritten by the earlier reading.
        store.setInt(key, store.getInt(key, 0) - price);
        r->SyncCoins();
        BuyFoodAnima(itemId);
    }
    r->playGameSound(sound::FoodBought);
}

void ShopFoodItem::BuyFoodAnima(int foodid) {
    if (!ShoppingTrolley) return;
    pw::GameObject* icon = world().instantiate("UI/food_buy_item", ShoppingTrolley);
    if (!icon) return;
    if (auto* image = icon->getComponent<pw::Image>()) image->sprite = "Props/prop_" + std::to_string(foodid);
    icon->transform().setLocalScale(glm::vec3(1.0f));
    const glm::vec3 from = transform().localPosition();
    // The slot's local position is reused as the icon's own, so the flight starts over the slot
    // only if the parents of both share the same origin and scale.
    icon->transform().setLocalPosition(from);
    if (auto* fly = icon->getComponent<flytocar>()) fly->StartMove({from.x, from.y});
}

// ---- gold pack row -----------------------------------------------------------------

void Shop_Gold::Show_goods(const ShopGoldInfo& info) {
    if (goods_pay) goods_pay->text = std::to_string(info.NeedStone);
    if (goods_count) goods_count->text = std::to_string(info.Gold);
    if (goods_icon) {
        goods_icon->sprite = "shop/goods/gold_" + std::to_string(info.Id);
    }
    // The later steps look the pack up by this id, so it has to be a key of Res::ShopGoldInfos.
    goldid = info.Id;
}

// Only chooses which prompt to open: 30 gems against a price of 50 gives type 1, the shortfall,
// while exactly 50 gives type 0, the offer to exchange.
void Shop_Gold::GotGoldPay() {
    const ShopGoldInfo* pack = Res::ShopGoldInfos.find(goldid);
    if (!pack) return;
    BuyGoldInShop(pw::profileStore().getInt(keys::CoinMoney, 0) < pack->NeedStone ? 1 : 0);
}

void Shop_Gold::BuyGoldInShop(int type) {
    GameRoot* r = gameRoot(world());
    pw::GameObject* hint = r && r->UIRoot ? r->UIRoot->find("BuyItemHint") : nullptr;
    if (!hint) return;
    hint->setActive(true);
    const bool chinese = r->IsChinese;
    auto* prompt = hint->getComponent<BuyItemHint>();
    pw::GameObject* textObject = hint->find("Text");
    auto* text = textObject ? textObject->getComponent<pw::Text>() : nullptr;
    // Indexed without a test because GotGoldPay has already found the row; another caller must set
    // goldid to an existing key first.
    const ShopGoldInfo& pack = Res::ShopGoldInfos[goldid];
    if (type == 1) {
        if (text) text->text = chinese ? "钻石不足，是否购买？" : "Not enough gems. Do you want to buy more?";
        // Zero tells the prompt's button that there is no pack to exchange, so pressing it just
        // closes the shop's gold view.
        if (prompt) prompt->goldid = 0;
    } else if (type == 0) {
        const std::string gold = std::to_string(pack.Gold), gems = std::to_string(pack.NeedStone);
        if (text)
            text->text =
                chinese ? "是否花费" + gems + "钻石  购买" + gold + "金币"
                        : "You still need " + gold + " coins. Do you want to use " + gems + " gems to buy";
        if (prompt) prompt->goldid = goldid;
    } else {
        return;
    }
    pw::setActive(hint->find("btn"), chinese);
    pw::setActive(hint->find("btn_e"), !chinese);
}

void BuyItemHint::BuyGoldsBtnInShop() {
    GameRoot* r = gameRoot(world());
    pw::ProfileStore& store = pw::profileStore();
    // The balance is tested again at the press, since it may have changed while the prompt was
    // open. If the test fails, nothing is exchanged but the closing steps below still run.
    if (const ShopGoldInfo* pack = goldid > 0 ? Res::ShopGoldInfos.find(goldid) : nullptr;
        pack && store.getInt(keys::CoinMoney, 0) >= pack->NeedStone) {
        pw::StoreBatch exchange(store);
        // Added in 64 bits and then capped: 2147483000 coins plus 1000 would pass the int limit,
        // so 2147483647 is stored.
        const long long gold = static_cast<long long>(store.getInt(keys::CoinGolds, 0)) + pack->Gold;
        store.setInt(keys::CoinGolds, static_cast<int>(std::min<long long>(gold, INT_MAX)));
        store.setInt(keys::CoinMoney, store.getInt(keys::CoinMoney, 0) - pack->NeedStone);
        if (r) r->SyncCoins();
    }
    if (r) {
        r->CloseShopGolds();
        r->playGameSound(sound::Click);
    }
}

// ---- the icon flying to the cart ------------------------------------------------------

void flytocar::StartMove(glm::vec2 formposition) {
    // Resetting the clock together with the start point lets the same icon be sent off again from
    // the beginning.
    _from = formposition;
    _timeCount = 0.0f;
    canmove = true;
}

void flytocar::update() {
    if (!canmove) return;
    _timeCount += static_cast<float>(world().time().deltaTime);
    // The share of the way covered, held at 1 so a long frame cannot overshoot. With a _moveTime
    // of 1, a quarter second from (0, 0) towards (-846, -268) gives (-211.5, -67). A zero or
    // negative _moveTime arrives on the first update.
    const float t = _moveTime > 0 ? std::min(_timeCount / _moveTime, 1.0f) : 1.0f;
    const glm::vec2 p = _from + (_target - _from) * t;
    transform().setLocalPosition({p.x, p.y, 0.0f});
    if (t >= 1.0f) canmove = false;
}

}  // namespace pawhouse
