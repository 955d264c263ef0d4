#pragma once
// The box that offers a rewarded video ("CanvasLoad/PlayVideoBox"), made on
// first use under the interface node "PlayVideoBox" and kept.
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pawhouse {

class GameRoot;

class PlayVideoBoxScript : public pw::Component {
    PW_COMPONENT(PlayVideoBoxScript)
public:
    pw::GameObject* UIRoot = nullptr;
    pw::GameObject* _GameData = nullptr;
    GameRoot* _gameroot = nullptr;

    void awake() override;
    // The title and buttons of the player's language.
    void ShowBox(bool isChinese);
    void WatchVideo();
    void CloseThis();
};

}  // namespace pawhouse
