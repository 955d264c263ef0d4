#pragma once
// The fitting room (panel 9, on "Fitting Room"): five slot tabs, a list of
// pieces per slot, and a dressing model of the cat on the stage "Fit".
#include <vector>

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
class FittingRoom;

// One slot tab.
class FitItem : public pw::Component {
    PW_COMPONENT(FitItem)
public:
    int type = 0;  // 1 shirt .. 5 shoes
    FittingRoom* fitroom = nullptr;
    pw::GameObject* SelectY = nullptr;
    pw::GameObject* SelectN = nullptr;

    void awake() override;
    void ShowFitItem();
    void SelectYes();
    void SelectNo();
};

// One piece in a slot's list ("FitRoom/Cloth").
class ClothItem : public pw::Component {
    PW_COMPONENT(ClothItem)
public:
    int id = 0;    // the piece's position in its slot, from 1
    int type = 0;  // its slot
    ClothesInfo cur_cloth;
    int state = 0;  // 0 locked by level, 1 for sale, 2 owned, 3 worn
    pw::Image* Icon = nullptr;
    pw::GameObject* State_Locked = nullptr;
    pw::Text* Locked_Text = nullptr;
    pw::GameObject* State_Gold = nullptr;
    pw::Text* Gold_Text = nullptr;
    pw::GameObject* State_Stone = nullptr;
    pw::Text* Stone_Text = nullptr;
    pw::GameObject* State_Select = nullptr;
    pw::GameObject* Cat_Fit = nullptr;

    void awake() override;
    void ShowItem(const ClothesInfo& cloth_clone, int cid);
    void GetCloth();

    // The gem price of unlocking a piece early at that level.
    static int unlockPrice(const ClothesInfo& cloth, int level);

private:
    void bind();
    void dress(int index);
    bool bound_ = false;
};

// On the stage "Fit": a stage left open when something else hid the room's
// panel closes the room, so the house never stays behind an empty stage.
class FitStage : public pw::Component {
    PW_COMPONENT(FitStage)
public:
    void update() override;
};

class FittingRoom : public pw::Component {
    PW_COMPONENT(FittingRoom)
public:
    std::vector<ClothesInfo> cat_shirt, cat_hat, cat_necklace, cat_glass, cat_shoe;
    std::vector<pw::GameObject*> all_shirt, all_hat, all_necklace, all_glass, all_shoe;
    std::vector<pw::GameObject*> FitItems;  // the five tabs (each with a FitItem), in slot order
    std::vector<pw::GameObject*> Clothes;   // the five lists, in slot order
    pw::GameObject* ClothMove = nullptr;
    int FitItemId = 0;
    pw::GameObject* MainGame = nullptr;
    pw::GameObject* _UIRoot = nullptr;
    CatController* catcontro = nullptr;
    GameRoot* _gameroot = nullptr;
    pw::GameObject* fitting_foom = nullptr;

    void update() override;

    void ShowFittingRoom();
    void CloseFittingRoom();
    void SyncCloth();
    void SelectType(int typeid_);
    void Init();
    void GotClothes();
    void ShowClothes();

    std::vector<ClothesInfo>* slotRecords(int type);
    std::vector<pw::GameObject*>* slotObjects(int type);

private:
    bool inited_ = false;
};

}  // namespace pawhouse
