#pragma once
// Drags that move scene objects with the pointer, and the camera lift of the
// swing ride. Which objects carry Move and move is scene data.
#include <glm/glm.hpp>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {
class GameObject;
}

namespace pawhouse {

// A press on the object's collider starts a follow in the flat view (the plane
// z = 0), held inside x -8..8 and y -4.3..4.3; on release it stays put.
class Move : public pw::Component {
    PW_COMPONENT(Move)
public:
    pw::GameObject* _trans = nullptr;  // the object moved (this one when unset)
    glm::vec3 _vec3TargetScreenSpace{0.0f};
    glm::vec3 _vec3TargetWorldSpace{0.0f};
    glm::vec3 _vec3MouseScreenSpace{0.0f};
    glm::vec3 _vec3Offset{0.0f};

    void awake() override;
    void onMouseDown() override;
    void fixedUpdate() override;

private:
    bool pointOnPlane(glm::vec3& out);
    bool following_ = false;
};

// While the pointer is held anywhere, the object moves with it at its own
// depth on screen; nothing happens while the pointer is up.
class move : public pw::Component {
    PW_COMPONENT(move)
public:
    void update() override;
    void fixedUpdate() override;

private:
    bool following_ = false;
    float depth_ = 0.0f;
    glm::vec3 offset_{0.0f};
};

// On the swing model: its animation lifts the camera for the high swings and
// lowers it again, and its last event hands back to the house.
class SwingCamera : public pw::Component {
    PW_COMPONENT(SwingCamera)
public:
    bool IsCameraUp = false;

    void EndSwing();
    void DownCamera();
    void EndToIdle();
    void update() override;
};

}  // namespace pawhouse
