#pragma once
// The bath's two tools, dragged with the pointer at the physics step: the soap
// sponge (move3d) and the hand shower (movelinyu), each back on its resting
// place when let go.
#include <glm/glm.hpp>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {
class GameObject;
class Transform;
class Camera;
}  // namespace pw

namespace pawhouse {

class move3d : public pw::Component {
    PW_COMPONENT(move3d)
public:
    glm::vec3 _vec3TargetScreenSpace{0.0f};
    glm::vec3 _vec3TargetWorldSpace{0.0f};
    pw::Transform* _trans = nullptr;
    glm::vec3 _vec3MouseScreenSpace{0.0f};
    glm::vec3 _vec3Offset{0.0f};
    pw::GameObject* fixedposition = nullptr;  // where the sponge rests
    pw::GameObject* _MainGame = nullptr;
    pw::GameObject* zaojinsd = nullptr;  // shown while the sponge rests

    void awake() override;
    void onMouseDown() override;
    void fixedUpdate() override;

    bool dragging() const { return dragging_; }

private:
    bool dragging_ = false;
};

class movelinyu : public pw::Component {
    PW_COMPONENT(movelinyu)
public:
    glm::vec3 _vec3TargetScreenSpace{0.0f};
    glm::vec3 _vec3TargetWorldSpace{0.0f};
    pw::Transform* _trans = nullptr;
    glm::vec3 _vec3MouseScreenSpace{0.0f};
    glm::vec3 _vec3Offset{0.0f};
    pw::GameObject* fixedposition = nullptr;  // where the shower head rests
    pw::GameObject* _MainGame = nullptr;
    bool isopenwater = false;  // the water sound is on

    void awake() override;
    void onMouseDown() override;
    void fixedUpdate() override;

    bool dragging() const { return dragging_; }

private:
    void setCatTappable(bool on);
    bool dragging_ = false;
};

}  // namespace pawhouse
