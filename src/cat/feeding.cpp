// The meal: serving the food into the bowl or onto the floor, then eating it
// in timed steps, raising the eat need by what was served.
#include <string>

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "cat/feeding_food_item.h"
#include "core/game_root.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/world.h"

namespace pawhouse {

// Timed steps find their method by these strings, as invoke("killfood", t) does, so a string here
// and the one in an invoke call must change together.
PW_REFLECT(CatController) {
    r.method("GoToEatingState", &CatController::GoToEatingState);
    r.method("eattingState2", &CatController::eattingState2);
    r.method("selectfoodput", &CatController::selectfoodput);
    r.method("putfoodeffect", &CatController::putfoodeffect);
    r.method("addfood", &CatController::addfood);
    r.method("endputfoodeffect", &CatController::endputfoodeffect);
    r.method("endfoodput", &CatController::endfoodput);
    r.method("eattingfood", &CatController::eattingfood);
    r.method("eattingother", &CatController::eattingother);
    r.method("killfood", &CatController::killfood);
    r.method("killfoodparent", &CatController::killfoodparent);
    r.method("eattingend", &CatController::eattingend);
    r.method("happyeatend", &CatController::happyeatend);
}

namespace {

const char* const kFoodModel = "AllGameObject/eat_room/chufang/foodmodel";
const char* const kCurFood = "AllGameObject/eat_room/chufang/curfood";
const char* const kFoodEffect = "AllGameObject/eat_room/chufang/foodtexiao";
const char* const kBigFood = "AllGameObject/eat_room/chufang/bigfood";
// A big dish is served where the cat eats, which is where the bowl stands: the
// bowl steps aside (hidden) until the dish is gone.
const char* const kBowl = "AllGameObject/eat_room/chufang/bowl";

// Does nothing when the object is null or has no Animator, so callers can hand it the result of
// house() unchecked.
void playOn(pw::GameObject* object, const char* state) {
    if (auto* a = object ? object->getComponent<pw::Animator>() : nullptr) a->play(state);
}

// Shows the object and, of its children, only the one with that name.
void showOnly(pw::GameObject* object, const std::string& child) {
    if (!object) return;
    object->setActive(true);
    for (const auto& c : object->children()) c->setActive(c->name() == child);
}

void destroyChildren(pw::World& world, pw::GameObject* object) {
    if (!object) return;
    for (const auto& c : object->children()) world.destroy(c.get());
}

}  // namespace

// Holds the step at 10 for 3 s, the same span after which the food tile closes its serving effect,
// then eattingState2 puts it back to 0. CatStateAnima is left to the caller, and both callers in
// the tile set it to RoomAction.
void CatController::GoToEatingState() {
    CatAnimaStep = 10;
    if (auto* a = anima()) a->special_state = 0;
    invoke("eattingState2", 3.0);
}

void CatController::eattingState2() {
    CatAnimaStep = 0;
}

// Item ids with a bowl picture use a ready child of the food model, and the others get a dish
// built under the big-food holder. Item 18 has picture 2, so child food_18 is shown and "putfood"
// plays; item 13 has none, so Foods/food_13 is instantiated.
void CatController::selectfoodput(int foodid) {
    const std::string name = "food_" + std::to_string(foodid);
    if (FoodItem::bowlPicture(foodid) >= 0) {
        pw::GameObject* model = house(kFoodModel);
        showOnly(model, name);
        playOn(model, "putfood");
        return;
    }
    pw::GameObject* holder = house(kBigFood);
    if (!holder) return;
    // Clears the last meal's dish first, because eattingother expects the holder's last child to
    // be the dish being eaten.
    destroyChildren(world(), holder);
    pw::GameObject* dish = world().instantiate("Foods/" + name, holder);
    if (!dish) {
        PW_ERROR_AT(owner(), "no model Foods/%s for a big food", name.c_str());
        return;
    }
    // Whatever pose the model was saved with, the dish sits at the holder's own origin, unturned
    // and at scale 1.
    dish->transform().setLocalScale(glm::vec3(1.0f));
    dish->transform().setLocalPosition(glm::vec3(0.0f));
    dish->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    // Reached only once the dish exists, so a failed load leaves the bowl in view. killfoodparent
    // shows it again.
    pw::setActive(house(kBowl), false);
}

// Takes a picture number, not an item id: 0 to 3 pick food_0 to food_3 in the effect and the bowl,
// and anything above 3 means a big food, whose holder is simply shown. Item 17 is thus food_17 in
// selectfoodput but food_1 here.
void CatController::putfoodeffect(int type) {
    if (type > 3) {
        if (pw::GameObject* holder = house(kBigFood)) holder->setActive(true);
        return;
    }
    const std::string name = "food_" + std::to_string(type);
    showOnly(house(kFoodEffect), name);
    showOnly(house(kCurFood), name);
    playGameSound(type == 0 ? sound::FoodLandsSmall : sound::FoodLandsLarge);
}

void CatController::addfood() {
    playOn(house(kCurFood), "catfoodadd");
}

void CatController::endputfoodeffect() {
    if (pw::GameObject* effect = house(kFoodEffect)) effect->setActive(false);
}

void CatController::endfoodput() {
    if (pw::GameObject* model = house(kFoodModel)) model->setActive(false);
}

void CatController::eattingfood() {
    playOn(house(kCurFood), "catfoodless");
    if (!gameroot) return;
    const int eat = gameroot->getEat();
    // Pays out the meal: an eat need of 40 with 30 served goes from 40 to 70. Zeroing FoodOfPen
    // afterwards stops a second payout and lets SelectFood accept another meal, since it ignores
    // taps while the amount is above 0.
    gameroot->value_change(eat, eat + gameroot->FoodOfPen, change::Eat);
    gameroot->FoodOfPen = 0;
}

// Lists the dish's pieces in child order, then removes one at 1, 3 and 5 s and the dish itself at
// 6 s. With two pieces the third killfood finds the list empty and returns; with four, the last
// goes along with the dish. The need is raised at once, not piece by piece.
void CatController::eattingother() {
    bigfoods.clear();
    if (pw::GameObject* holder = house(kBigFood); holder && holder->childCount() > 0) {
        pw::GameObject* dish = holder->child(holder->childCount() - 1);
        for (const auto& piece : dish->children()) bigfoods.emplace_back(piece.get());
    }
    for (double t : {1.0, 3.0, 5.0}) invoke("killfood", t);
    invoke("killfoodparent", 6.0);
    if (!gameroot) return;
    const int eat = gameroot->getEat();
    gameroot->value_change(eat, eat + gameroot->FoodOfPen, change::Eat);
    gameroot->FoodOfPen = 0;
}

void CatController::killfood() {
    if (bigfoods.empty()) return;
    pw::GameObject* piece = bigfoods.front().get();
    bigfoods.erase(bigfoods.begin());
    // A piece that went with its dish (a newer meal cleared the holder) reads as null.
    if (piece) world().destroy(piece);
}

// Ends a big meal by emptying the holder and bringing back the bowl that selectfoodput hid.
void CatController::killfoodparent() {
    destroyChildren(world(), house(kBigFood));
    pw::setActive(house(kBowl), true);
}

// Frees the cat for the next action. Until CatStateAnima leaves RoomAction, SelectFood ignores
// taps on food tiles.
void CatController::eattingend() {
    CatStateAnima = catstate::Free;
    CatAnimaStep = 0;
}

void CatController::happyeatend() {
    eattingend();
}

}  // namespace pawhouse
