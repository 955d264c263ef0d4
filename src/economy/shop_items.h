#pragma once
// The shop's small parts: a goods slot, a gold pack row, the gold exchange
// prompt and the bought icon that flies to the cart.
#include <glm/glm.hpp>

#include "data/config_records.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {
class GameObject;
class Image;
class Text;
}  // namespace pw

namespace pawhouse {

class GameRoot;

class ShopFoodItem : public pw::Component {
    PW_COMPONENT(ShopFoodItem)
public:
    pw::Image* FoodIcon = nullptr;
    pw::Image* Locking = nullptr;  // shown: the slot is locked
    pw::Text* LockText = nullptr;
    pw::Text* Name = nullptr;
    pw::Text* FoodPrice = nullptr;
    pw::GameObject* goldtype = nullptr;
    pw::GameObject* moneytype = nullptr;
    pw::GameObject* ShoppingTrolley = nullptr;
    pw::GameObject* _GameData = nullptr;
    FoodInfo curfood;
    ToyInfo curtoy;
    int prop_type = 0;  // 0 food, 1 toy
    bool empty = true;  // cleared: nothing to buy

    void ShowFood(const FoodInfo& food);
    void ShowToy(const ToyInfo& toy);
    void ClearFood();
    void PayFood();
    void BuyFoodAnima(int foodid);

private:
    GameRoot* root() const;
    void lockFor(int unlocked);
};

class Shop_Gold : public pw::Component {
    PW_COMPONENT(Shop_Gold)
public:
    pw::Text* goods_count = nullptr;
    pw::Text* goods_pay = nullptr;
    pw::Image* goods_icon = nullptr;
    int goldid = 0;

    void Show_goods(const ShopGoldInfo& info);
    void GotGoldPay();
    void BuyGoldInShop(int type);
};

class BuyItemHint : public pw::Component {
    PW_COMPONENT(BuyItemHint)
public:
    int goldid = 0;  // the pack to buy; 0 when the prompt only reports a shortfall
    void BuyGoldsBtnInShop();
};

class flytocar : public pw::Component {
    PW_COMPONENT(flytocar)
public:
    glm::vec2 _target{-846.0f, -268.0f};
    glm::vec2 _from{0.0f};
    float _moveTime = 1.0f;
    float _timeCount = 0.0f;
    bool canmove = false;

    void StartMove(glm::vec2 formposition);
    void update() override;
};

}  // namespace pawhouse
