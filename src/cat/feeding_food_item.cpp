// The food tile: filling it from the stock and serving a meal from it.
#include "cat/feeding_food_item.h"

#include <string>

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "core/game_root.h"
#include "data/res.h"
#include "data/saved_keys.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pawhouse {

// showfoodeffect, closeeffect and EndSpecialState are started by name through invoke, and
// onDestroy asks for the first two by the same names, so these strings must match those calls.
PW_REFLECT(FoodItem) {
    r.field("_GameData", &FoodItem::_GameData);
    r.field("UIRoot", &FoodItem::UIRoot);
    r.field("food_icon", &FoodItem::food_icon);
    r.field("food_count", &FoodItem::food_count);
    r.field("isadd", &FoodItem::isadd);
    r.method("ShowAdd", &FoodItem::ShowAdd);
    r.method("SelectFood", &FoodItem::SelectFood);
    r.method("putfood", &FoodItem::putfood);
    r.method("GuidePutfood", &FoodItem::GuidePutfood);
    r.method("showfoodeffect", &FoodItem::showfoodeffect);
    r.method("closeeffect", &FoodItem::closeeffect);
    r.method("EndSpecialState", &FoodItem::EndSpecialState);
}

// Several items may share one picture, as 10, 11 and 12 share picture 0. The -1 is what sends an
// item down the big-food path in both selectfoodput and showfoodeffect, so a new bowl food needs a
// case here.
int FoodItem::bowlPicture(int itemId) {
    switch (itemId) {
        case 10:
        case 11:
        case 12:
            return 0;
        case 17:
            return 1;
        case 18:
        case 20:
            return 2;
        case 19:
            return 3;
        default:
            return -1;
    }
}

// root() and cat() return null until this has run, so each way of filling the tile calls it, and
// GuidePutfood does so for itself.
void FoodItem::findScene() {
    _GameData = world().find("GameData");
    UIRoot = world().find("Canvas");
}

GameRoot* FoodItem::root() const {
    return _GameData ? _GameData->getComponent<GameRoot>() : nullptr;
}

CatController* FoodItem::cat() const {
    return _GameData ? _GameData->getComponent<CatController>() : nullptr;
}

void FoodItem::ShowFood(const FoodInfo& foodinfo) {
    const int count = pw::profileStore().getInt(keys::item(foodinfo.ItemId), 0);
    // With no stock the tile hides and returns before cur_food is touched, so after the last piece
    // is served the delayed showfoodeffect still knows which food it was.
    if (count == 0) {
        gameObject().setActive(false);
        return;
    }
    isadd = false;
    cur_food = foodinfo;
    if (food_count) food_count->text = std::to_string(count);
    if (food_icon) food_icon->sprite = "Props/prop_" + std::to_string(foodinfo.ItemId);
    findScene();
}

void FoodItem::ShowAdd() {
    findScene();
    isadd = true;
    if (food_count) food_count->text.clear();
    if (food_icon) food_icon->sprite = "Props/add";
}

// The order of the checks matters: the add tile leaves first, then a busy cat or a waiting meal,
// then the two refusals. Stock is spent only after all of them pass.
void FoodItem::SelectFood() {
    GameRoot* gameroot = root();
    CatController* catController = cat();
    if (!gameroot || !catController) {
        PW_WARN_AT(owner(), "food tile used before the house is ready");
        return;
    }
    const int state = catController->CatStateAnima;
    if (isadd) {
        if (state != 1 && state != 103) gameroot->GoToFoodShop();
        return;
    }
    // A meal already served, or a busy cat, ignores the tap before any
    // refusal: a refusal would cut a one-off animation whose end frees the cat.
    if (gameroot->FoodOfPen > 0 || state == catstate::RoomAction || state == catstate::OneOff) return;
    // The refusal animation is given 4 s before EndSpecialState clears special_state, and only
    // when refuse() reports that it began.
    if (gameroot->getShit() < 20) {
        if (catController->refuse()) invoke("EndSpecialState", 4.0);
        return;
    }
    if (gameroot->getEat() >= 100) {
        catController->refuse();
        return;
    }
    // Marks the cat busy before anything is served, so another tap is dropped by the check above.
    catController->CatStateAnima = catstate::RoomAction;
    catController->GoToEatingState();
    putfood();
    invoke("showfoodeffect", 1.0);
    invoke("closeeffect", 3.0);
    // The food's value waits here until eattingfood or eattingother adds it to the eat need.
    gameroot->FoodOfPen = cur_food.Hunger;
    pw::ProfileStore& store = pw::profileStore();
    const std::string key = keys::item(cur_food.ItemId);
    store.setInt(key, store.getInt(key, 0) - 1);
    // ShowFood reads the count back from the store, so the new count has to be saved first: 3
    // pieces become 2 on the tile, and 1 becomes 0, which hides it.
    ShowFood(cur_food);
    gameroot->playGameSound(sound::Click);
}

void FoodItem::putfood() {
    if (CatController* c = cat()) c->selectfoodput(cur_food.ItemId);
}

// Serves one piece of item 10, worth 30, whatever the tile shows and without SelectFood's checks
// on the cat's state or needs. The timing of the two effects is the same as for a tap.
void FoodItem::GuidePutfood() {
    findScene();
    GameRoot* gameroot = root();
    CatController* catController = cat();
    if (!gameroot || !catController) return;
    catController->selectfoodput(10);
    invoke("showfoodeffect", 1.0);
    invoke("closeeffect", 3.0);
    gameroot->FoodOfPen = 30;
    pw::ProfileStore& store = pw::profileStore();
    store.setInt(keys::item(10), store.getInt(keys::item(10), 0) - 1);
    // The bowl fills 1 s later from cur_food, even when this was the last piece.
    cur_food = Res::FoodInfos[1];
    ShowFood(cur_food);
    catController->CatStateAnima = catstate::RoomAction;
    catController->GoToEatingState();
}

// Runs 1 s after serving and takes the food from cur_food. Item 19 gives picture 3 and eatfoodtype
// 0; a big food passes 4, which putfoodeffect reads as no bowl picture, and sets eatfoodtype 1.
void FoodItem::showfoodeffect() {
    CatController* c = cat();
    if (!c) return;
    const int picture = bowlPicture(cur_food.ItemId);
    if (picture >= 0) {
        c->addfood();
        c->putfoodeffect(picture);
        c->eatfoodtype = 0;
    } else {
        c->putfoodeffect(4);
        c->eatfoodtype = 1;
    }
}

void FoodItem::closeeffect() {
    if (CatController* c = cat()) {
        c->endputfoodeffect();
        c->endfoodput();
    }
}

void FoodItem::onDestroy() {
    // Both questions are asked before either step runs, and the steps keep their usual order. A
    // tile destroyed 0.5 s after the tap does both; one destroyed at 2 s only has closeeffect left
    // to do.
    const bool fill = world().isInvoking(*this, "showfoodeffect");
    const bool close = world().isInvoking(*this, "closeeffect");
    if (fill) showfoodeffect();
    if (close) closeeffect();
}

void FoodItem::EndSpecialState() {
    if (auto* anima = _GameData ? _GameData->getComponent<AnimationController>() : nullptr)
        anima->special_state = 0;
}

}  // namespace pawhouse
