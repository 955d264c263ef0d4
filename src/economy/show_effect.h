#pragma once
// The reward window on "GameData": a prize, or the level-up view with the
// level's gold and the goods the level unlocks. What it shows is paid when
// it closes.
#include <vector>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {
class GameObject;
class Image;
class Text;
}  // namespace pw

namespace pawhouse {

class ShowEffect : public pw::Component {
    PW_COMPONENT(ShowEffect)
public:
    pw::GameObject* EffectsGameObject = nullptr;  // the whole window
    pw::GameObject* effect_levelup = nullptr;
    pw::GameObject* ellect_gotitem = nullptr;
    pw::GameObject* GoldEffect = nullptr;
    pw::GameObject* ItemEffect = nullptr;
    pw::Image* gotitem = nullptr;
    pw::Text* rewardcount = nullptr;
    pw::Text* moodtext = nullptr;
    pw::Text* catlevel = nullptr;
    pw::Text* gold_count = nullptr;
    pw::Image* prop_one = nullptr;
    pw::Image* prop_team1 = nullptr;
    pw::Image* prop_team2 = nullptr;
    pw::GameObject* UnLock_Btn = nullptr;
    pw::GameObject* UnLock_Btn_e = nullptr;
    // The decorations, effect1 .. effect8, scaled with the room.
    std::vector<pw::GameObject*> effects;
    pw::GameObject* _GameData = nullptr;
    int effect_type = 0;  // 0 the level-up view, anything else a prize
    int curitemid = 0;
    int curcount = 0;
    int MoodCount = 0;
    std::vector<int> unlockitems;

    int shownCount = 0;  // windows opened so far

    // type 0: the level-up view; otherwise count of itemid with a play-need
    // bonus of moodcount.
    void ShowEffects(int type, int itemid, int count, int moodcount);
    void CloseEffect();
    void seteffectscale(float curscale);
    void WaitSignShow();
    bool isOpen() const;
};

}  // namespace pawhouse
