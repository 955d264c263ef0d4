#pragma once
// The seven-day sign-in calendar's panel, on "GameData". The calendar itself
// (which reward each day pays, how many days are collected) lives in the
// store and is kept by the house controller (economy/sign_in.cpp).
#include <vector>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {
class GameObject;
class Image;
class Text;
}  // namespace pw

namespace pawhouse {

class GameRoot;

class SignReward : public pw::Component {
    PW_COMPONENT(SignReward)
public:
    std::vector<pw::Image*> rewards;         // "SignReward/Day1".."Day7": the reward icons
    std::vector<pw::GameObject*> shades;     // "Got" of each day: collected
    std::vector<pw::GameObject*> effects;    // "sevenday" of each day: the day to collect
    std::vector<pw::Text*> texts;            // "Text" of each day: the amount
    pw::GameObject* SignRewardUI = nullptr;  // "SignReward"
    pw::GameObject* GotBtn = nullptr;
    pw::GameObject* GotBtn_e = nullptr;
    pw::GameObject* GotBtned = nullptr;
    pw::GameObject* GotBtned_e = nullptr;
    bool IsBtn = false;  // the collect button is offered
    pw::GameObject* UI_Root = nullptr;
    GameRoot* _GameRoot = nullptr;

    // Finds the panel's nodes and binds both collect buttons to GotReward.
    void StartSignReward();
    void SyncSign(bool gotbtn);
    void ShowSignReward();
    void GotReward();
    // Today's reward can be collected (the house controller's flag).
    bool IsGetSign() const;
};

}  // namespace pawhouse
