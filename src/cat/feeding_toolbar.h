#pragma once
// The kitchen's item bar slides down out of the way and back up.
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {
class GameObject;
}

namespace pawhouse {

class toolbarmove : public pw::Component {
    PW_COMPONENT(toolbarmove)
public:
    pw::GameObject* UpBtn = nullptr;    // shown while the bar is down
    pw::GameObject* DownBtn = nullptr;  // shown while the bar is up
    bool StartMoveUp = false;
    bool StartMoveDown = false;

    static constexpr float kUpY = -350.0f;
    static constexpr float kDownY = -1270.0f;
    static constexpr float kSpeed = 1840.0f;  // canvas units per second

    void start() override;
    void update() override;
    void MoveUp();
    void MoveDown();
};

}  // namespace pawhouse
