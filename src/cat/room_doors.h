#pragma once
// The doors that swing: the living-room door the cat leaves by for the play
// room, and the two fridge doors in the kitchen.
#include <glm/gtc/quaternion.hpp>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {
class GameObject;
}

namespace pawhouse {

// On "GameData": swings "AllGameObject/living_room/keting/door" open toward the
// rotation of "door_open", and puts it back to that of "door_close".
class OpenLivingDoor : public pw::Component {
    PW_COMPONENT(OpenLivingDoor)
public:
    glm::quat targetRotation{1, 0, 0, 0};
    glm::quat restRotation{1, 0, 0, 0};
    pw::GameObject* LivingDoor = nullptr;
    pw::GameObject* _MainGame = nullptr;
    bool isopen = false;

    void awake() override;
    void update() override;
    void OpenDoor();
    void RestDoor();
};

// On the fridge: the upper door follows its reference objects as they are each
// frame, the lower one the rotations captured at creation.
class openthedoor : public pw::Component {
    PW_COMPONENT(openthedoor)
public:
    pw::GameObject* IcetargetUpPosition = nullptr;
    pw::GameObject* IcerestUpPosition = nullptr;
    pw::GameObject* IceUpDoor = nullptr;
    bool IsIceUpDoor = false;
    bool IsIceUpOpen = false;
    bool IsIceUpClose = false;
    pw::GameObject* IcetargetDownPosition = nullptr;
    pw::GameObject* IcerestDownPosition = nullptr;
    glm::quat IceDtargetRotation{1, 0, 0, 0};
    glm::quat IceDrestRotation{1, 0, 0, 0};
    pw::GameObject* IceDownDoor = nullptr;
    bool IsIceDownDoor = false;
    bool IsIceDownOpen = false;
    bool IsIceDownClose = false;

    void awake() override;
    void update() override;
    void OpenIceUpDoor();
    void CloseIceUpDoor();
    void OpenIceDownDoor();
    void CloseIceDownDoor();
};

}  // namespace pawhouse
