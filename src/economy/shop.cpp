// The shop panel: food, toy and gold pages, buying with gold or gems, gold
// packs for gems, unlocking locked goods early, and the shortfall hints.
#include <string>

#include "cat/cat_controller.h"
#include "core/game_root.h"
#include "data/res.h"
#include "data/saved_keys.h"
#include "economy/shop_items.h"
#include "economy/show_effect.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"
#include "platform/ui/text.h"

namespace pawhouse {

// Runs the shop panel and the unlock purchase. The GoTo methods choose a tab; ShowShop opens the
// panel and builds the gold rows on the first visit, and the Open methods fill six fixed slots
// from the current page number. BuyUnLockGoods only notes what is to be unlocked, and BuyUnLock
// later charges gems from those fields. Tab ids are shared by ShowShop and ChangeShopTT: 0 food, 1
// gold, 2 toys.
PW_REFLECT(GameRoot) {
    r.field("ShopFoodPage", &GameRoot::ShopFoodPage);
    r.field("ShopToyPage", &GameRoot::ShopToyPage);
    r.field("FristGoToShop", &GameRoot::FristGoToShop);
    r.field("UnLockType", &GameRoot::UnLockType);
    r.field("UnLockMoney", &GameRoot::UnLockMoney);
    r.field("UnLockId", &GameRoot::UnLockId);
    r.method("GoToFoodShop", &GameRoot::GoToFoodShop);
    r.method("GoToToyShop", &GameRoot::GoToToyShop);
    r.method("GoToGoldShop", &GameRoot::GoToGoldShop);
    r.method("ShowShop", &GameRoot::ShowShop);
    r.method("ChangeShopTT", &GameRoot::ChangeShopTT);
    r.method("ShopFoodLeft", &GameRoot::ShopFoodLeft);
    r.method("ShopFoodRight", &GameRoot::ShopFoodRight);
    r.method("ShopToyLeft", &GameRoot::ShopToyLeft);
    r.method("ShopToyRight", &GameRoot::ShopToyRight);
    r.method("OpenFoodShop", &GameRoot::OpenFoodShop);
    r.method("OpenToyShop", &GameRoot::OpenToyShop);
    r.method("ShowGoldStone", &GameRoot::ShowGoldStone);
    r.method("BuyUnLock", &GameRoot::BuyUnLock);
    r.method("CloseBuyUnLockGoods", &GameRoot::CloseBuyUnLockGoods);
    r.method("CloseShopGolds", &GameRoot::CloseShopGolds);
    r.method("GoldLess", &GameRoot::GoldLess);
    r.method("StoneLess", &GameRoot::StoneLess);
    r.method("Close_Magic", &GameRoot::Close_Magic);
    r.field("isfromplayroom", &GameRoot::isfromplayroom);
}

namespace {

// Accepts a null object or one without a Text, so callers can pass a lookup result directly.
void setText(pw::GameObject* g, const std::string& text) {
    if (auto* t = g ? g->getComponent<pw::Text>() : nullptr) t->text = text;
}
int pages(int count) {
    // Rounds up to full pages of six: 12 goods make 2 pages and 13 make 3. An empty list still
    // counts as one page, so the label reads "1/1".
    return count <= 0 ? 1 : (count + 5) / 6;
}

}  // namespace

void GameRoot::GoToFoodShop() {
    ShowShop(0);
    ShopFoodPage = 1;
    OpenFoodShop();
    ChangeShopTT(0);
}

void GameRoot::GoToToyShop() {
    // Entering by the tab always starts at the first page; the page number has to be set before
    // OpenToyShop reads it.
    ShopToyPage = 1;
    OpenToyShop();
    ShowShop(2);
    ChangeShopTT(2);
}

void GameRoot::GoToGoldShop() {
    // The gold page stays shut while the cat is in the Leaving state, which the energy potion also
    // sets.
    if (cat_ && cat_->CatStateAnima == catstate::Leaving) return;
    ShowShop(1);
    ChangeShopTT(1);
}

void GameRoot::ShowShop(int id) {
    // One-time setup. ShowGoldStone adds rows without removing old ones, so running it on each
    // visit would duplicate the gold packs.
    if (!FristGoToShop) {
        ShowGoldStone();
        ShopToyPage = 1;
        OpenToyShop();
        FristGoToShop = true;
        // The unselected tab looks carry their own language pair.
        for (const char* tab : {"food", "gold", "toy"}) {
            std::string node = std::string("Shopping/") + tab + "_Btn1/" + tab;
            // "Shopping/" is nine characters long, so index 9 is the tab's first letter:
            // "Shopping/food_Btn1/food" becomes "Shopping/Food_Btn1/food". The last part keeps its
            // small letter.
            node[9] = static_cast<char>(node[9] - 'a' + 'A');
            pw::setActive(ui(node.c_str()), IsChinese);
            pw::setActive(ui((node + "_e").c_str()), !IsChinese);
        }
    }
    ManagerUI(panel::Shopping);
    if (UI_Interface.size() > 7) pw::setActive(UI_Interface[7], true);
    // The index in ShopsType is the tab id, so the order of that list matters.
    for (std::size_t i = 0; i < ShopsType.size(); ++i) pw::setActive(ShopsType[i], static_cast<int>(i) == id);
    playGameSound(sound::PanelOpen);
    CloseMainAll();
    hideBanner();
}

// Each tab has two looks: the node ending in 0 is shown when the tab is selected, the one ending
// in 1 when it is not.
void GameRoot::ChangeShopTT(int id) {
    const char* const tabs[3] = {"Shopping/Food_Btn", "Shopping/Gold_Btn", "Shopping/Toy_Btn"};
    for (int i = 0; i < 3; ++i) {
        pw::setActive(ui((std::string(tabs[i]) + "0").c_str()), i == id);
        pw::setActive(ui((std::string(tabs[i]) + "1").c_str()), i != id);
    }
    pw::setActive(ui("Shopping/BG/Image"), id == 1);
}

void GameRoot::OpenFoodShop() {
    const int shown = Res::FoodInfos.Count() - 2;  // the last two foods are never sold
    for (int i = 1; i <= 6; ++i) {
        auto* slot = pw::componentOf<ShopFoodItem>(ui(("Shopping/Food/food_" + std::to_string(i)).c_str()));
        if (!slot) continue;
        // Keys count from 1 across the pages: slot 3 on page 2 is food 9.
        const int key = i + 6 * (ShopFoodPage - 1);
        // The slots are reused from page to page, so those past the end must be cleared or they
        // would keep the previous page's goods.
        if (key > shown)
            slot->ClearFood();
        else
            slot->ShowFood(Res::FoodInfos[key]);
    }
    setText(ui("Shopping/Food/page"), std::to_string(ShopFoodPage) + "/" + std::to_string(pages(shown)));
}

void GameRoot::OpenToyShop() {
    for (int i = 1; i <= 6; ++i) {
        auto* slot = pw::componentOf<ShopFoodItem>(ui(("Shopping/Toy/food_" + std::to_string(i)).c_str()));
        if (!slot) continue;
        const int key = i + 6 * (ShopToyPage - 1);
        // Same paging as the food page, but the whole toy list is for sale.
        if (key > Res::ToyInfos.Count())
            slot->ClearFood();
        else
            slot->ShowToy(Res::ToyInfos[key]);
    }
    setText(ui("Shopping/Toy/page"),
            std::to_string(ShopToyPage) + "/" + std::to_string(pages(Res::ToyInfos.Count())));
}

void GameRoot::ShopFoodLeft() {
    if (ShopFoodPage <= 1) return;
    --ShopFoodPage;
    OpenFoodShop();
    playGameSound(sound::Click);
}

void GameRoot::ShopFoodRight() {
    // The page limit must use the same count as OpenFoodShop; otherwise the arrow would stop early
    // or run on to empty pages.
    if (ShopFoodPage >= pages(Res::FoodInfos.Count() - 2)) return;
    ++ShopFoodPage;
    OpenFoodShop();
    playGameSound(sound::Click);
}

void GameRoot::ShopToyLeft() {
    if (ShopToyPage <= 1) return;
    --ShopToyPage;
    OpenToyShop();
    playGameSound(sound::Click);
}

void GameRoot::ShopToyRight() {
    if (ShopToyPage >= pages(Res::ToyInfos.Count())) return;
    ++ShopToyPage;
    OpenToyShop();
    playGameSound(sound::Click);
}

void GameRoot::ShowGoldStone() {
    pw::GameObject* content = ui("Shopping/Gold/Scroll View/Viewport/Content");
    if (!content) {
        PW_WARN_AT(owner(), "the gold page has no Scroll View/Viewport/Content");
        return;
    }
    // Rows are created for the whole list at once, since this page scrolls instead of turning
    // pages.
    for (int key = 1; key <= Res::ShopGoldInfos.Count(); ++key) {
        pw::GameObject* row = world().instantiate("UI/shop_gold_", content);
        if (!row) return;
        row->transform().setLocalScale(glm::vec3(1.0f));
        if (auto* gold = row->getComponent<Shop_Gold>()) gold->Show_goods(Res::ShopGoldInfos[key]);
    }
}

// Opens the confirmation without charging anything. Type 0 means a food or toy with its item id;
// another type is a clothes slot, and itemid is then the position within that slot. The three
// fields hold a single pending request, so a new call replaces the last one.
void GameRoot::BuyUnLockGoods(int price, int itemid, int unlocktype) {
    UnLockType = unlocktype;
    UnLockId = itemid;
    UnLockMoney = price;
    pw::setActive(ui("UnlockHint"), true);
    setText(ui("UnlockHint/Text"), std::to_string(price));
}

void GameRoot::BuyUnLock() {
    pw::ProfileStore& store = pw::profileStore();
    const int gems = store.getInt(keys::CoinMoney, 0);
    // Having exactly the price is enough. When gems are short, the shortfall hint replaces the
    // confirmation and the store is left untouched.
    if (gems < UnLockMoney) {
        StoneLess();
        CloseBuyUnLockGoods();
        return;
    }
    // Clothes are owned at once, so the flag lands with the gems; a food or
    // toy is paid when the reward window closes.
    pw::StoreBatch purchase(store);
    store.setInt(keys::CoinMoney, gems - UnLockMoney);
    SyncCoins();
    if (UnLockType != 0) {
        store.setInt(keys::clothOwned(UnLockType, UnLockId), 1);
        // The fitting room is reached by component and method name, so renaming either one there
        // means changing these strings. Without the panel the piece is still owned.
        if (pw::GameObject* fitting = ui("Fitting Room"))
            if (pw::Component* room = fitting->getComponent("FittingRoom"))
                pw::reflect::call(*room, "SyncCloth");
    } else if (showEffect_) {
        showEffect_->ShowEffects(1, UnLockId, 1, 0);
    }
    CloseBuyUnLockGoods();
}

// Leaves the UnLock fields as they are; the next BuyUnLockGoods overwrites them.
void GameRoot::CloseBuyUnLockGoods() {
    pw::setActive(ui("UnlockHint"), false);
    playGameSound(sound::Click);
}

void GameRoot::CloseShopGolds() {
    pw::setActive(ui("BuyItemHint"), false);
    playGameSound(sound::Click);
}

// Also used by the magic hat when a paid draw costs more gold than the player has. The first
// argument separates this hint from the gem one.
void GameRoot::GoldLess() {
    showTextHint(1, IsChinese ? "你的金币不足，是否购买？" : "Not enough coins.  Do you want  to buy?");
}

void GameRoot::StoneLess() {
    showTextHint(2, IsChinese ? "你的钻石不足，是否购买？" : "Not enough stones.  Do you want  to buy?");
}

// Goes back to the main screen and, despite its name, tidies up after the shop as well. The food
// and toy counts are refreshed here.
void GameRoot::Close_Magic() {
    ManagerUI(panel::MainUI);
    playGameSound(sound::PanelClose);
    pw::setActive(MainGameObject, true);
    SyncFoodItems();
    SyncToyCount();
    // Removes icons still in the two trolleys. Only children with a flytocar component go, so the
    // trolley's own parts stay.
    for (const char* cart : {"Shopping/Food/ShoppingTrolley", "Shopping/Toy/ShoppingTrolley"})
        if (pw::GameObject* trolley = ui(cart))
            for (const auto& icon : trolley->children())
                if (icon->getComponent<flytocar>()) world().destroy(icon.get());
    // The flag covers a single visit: it is cleared here so that the next close leaves
    // UI_Interface[0] alone.
    if (isfromplayroom) {
        if (!UI_Interface.empty()) pw::setActive(UI_Interface[0], false);
        isfromplayroom = false;
    }
    // Counterpart of the hideBanner call made when the shop or the hat opens.
    showBanner();
}

}  // namespace pawhouse
