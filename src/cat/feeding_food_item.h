#pragma once
// One tile of the kitchen's food bar: a food in stock, or the last "add" tile
// that opens the food shop. Tapping a food tile serves one piece.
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
class CatController;

class FoodItem : public pw::Component {
    PW_COMPONENT(FoodItem)
public:
    pw::GameObject* _GameData = nullptr;
    pw::GameObject* UIRoot = nullptr;
    pw::Image* food_icon = nullptr;
    pw::Text* food_count = nullptr;
    FoodInfo cur_food;
    bool isadd = false;

    void ShowFood(const FoodInfo& foodinfo);
    void ShowAdd();
    void SelectFood();
    void putfood();
    void GuidePutfood();
    void showfoodeffect();
    void closeeffect();
    void EndSpecialState();

    // A tile rebuilt away mid-serving (the bar is rebuilt when the shop
    // closes) finishes its serving steps at once, so the meal still plays out.
    void onDestroy() override;

    // The bowl picture of a bowl food (0..3), or -1 for a big food.
    static int bowlPicture(int itemId);

private:
    void findScene();
    GameRoot* root() const;
    CatController* cat() const;
};

}  // namespace pawhouse
