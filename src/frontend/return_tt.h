#pragma once
// The return dialog ("CanvasLoad/ReturnTT") the back key opens: a question, a
// yes and a no, and room below for a native advert when the host has one.
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {
class Text;
}

namespace pawhouse {

class GameRoot;

class ReturnTTScript : public pw::Component {
    PW_COMPONENT(ReturnTTScript)
public:
    pw::GameObject* ReturnBox = nullptr;
    pw::GameObject* ReturnBtn = nullptr;
    pw::Text* CurText = nullptr;
    pw::GameObject* UIRoot = nullptr;
    pw::GameObject* _GameData = nullptr;
    GameRoot* _gameroot = nullptr;

    void awake() override;
    void ShowReturnTT(bool isChinese);
    // The box moves up to leave room for the native advert below it.
    void SetNativePosition();
    void NONativePosition();
    void CloseYes();
    void CloseNo();
};

}  // namespace pawhouse
