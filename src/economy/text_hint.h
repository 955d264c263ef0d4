#pragma once
// The text hint box: a message with one of four button sets (OK, buy gold,
// buy gems, the video OK). Created on first use under "TextHint" and reused.
#include <string>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {
class GameObject;
class Text;
}  // namespace pw

namespace pawhouse {

class GameRoot;

class TextHintScript : public pw::Component {
    PW_COMPONENT(TextHintScript)
public:
    pw::Text* boxtext = nullptr;
    pw::GameObject* OKBtn = nullptr;      // kind 0
    pw::GameObject* BuyGold = nullptr;    // kind 1
    pw::GameObject* BuyStone = nullptr;   // kind 2
    pw::GameObject* PlayVideo = nullptr;  // kind 3
    pw::GameObject* _UIRoot = nullptr;
    pw::GameObject* _GameData = nullptr;
    GameRoot* _gameroot = nullptr;

    void awake() override;
    void CreateTextHint(bool IsChinese);
    void ShowTextHint(int type, const std::string& tonts);
    void CloseSavePhoto();
    void CloseHintToBuyGold();
    void CloseHintToBuyStone();

private:
    void closeBox();
};

}  // namespace pawhouse
