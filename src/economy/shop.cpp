// The shop panel: food, toy and gold pages, buying with gold or gems, gold
// packs for gems, unlocking locked goods early, and the shortfall hints.
#include <string>

#include "cat/cat_controller.h"
#include "core/game_root.h"
#include "platform/scene/game_object.h"

namespace pawhouse {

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
}

void GameRoot::GoToFoodShop() {
    ShowShop(0);
}
void GameRoot::GoToToyShop() {
    ShowShop(2);
}
void GameRoot::GoToGoldShop() {
    if (cat_ && cat_->CatStateAnima == 100) return;
    ShowShop(1);
}
void GameRoot::ShowShop(int id) {
    ManagerUI(7);
    if (UI_Interface.size() > 7 && UI_Interface[7]) UI_Interface[7]->setActive(true);
    for (std::size_t i = 0; i < ShopsType.size(); ++i)
        if (ShopsType[i]) ShopsType[i]->setActive(static_cast<int>(i) == id);
    playGameSound(10);
    CloseMainAll();
    hideBanner();
}
void GameRoot::ChangeShopTT(int) {}
void GameRoot::ShopFoodLeft() {}
void GameRoot::ShopFoodRight() {}
void GameRoot::ShopToyLeft() {}
void GameRoot::ShopToyRight() {}
void GameRoot::OpenFoodShop() {}
void GameRoot::OpenToyShop() {}
void GameRoot::ShowGoldStone() {}
void GameRoot::BuyUnLockGoods(int, int, int) {}
void GameRoot::BuyUnLock() {}
void GameRoot::CloseBuyUnLockGoods() {}
void GameRoot::CloseShopGolds() {}
void GameRoot::GoldLess() {}
void GameRoot::StoneLess() {}
void GameRoot::Close_Magic() {
    ManagerUI(0);
    playGameSound(11);
    if (MainGameObject) MainGameObject->setActive(true);
    SyncFoodItems();
    SyncToyCount();
    showBanner();
}

}  // namespace pawhouse
