#pragma once
// Colliders: shapes on game objects that rays hit and triggers report. The
// shape follows the object's transform, scale included; the object's layer is
// the collider's layer. Only enabled colliders on active objects take part.
#include <glm/glm.hpp>

#include "platform/physics/shapes.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace pw {

class Collider : public Component {
    PW_COMPONENT(Collider)
public:
    glm::vec3 center{0.0f};  // in the object's own space
    // A trigger reports overlaps (onTriggerEnter / onTriggerExit) instead of blocking.
    bool isTrigger = false;

    int layer() const { return gameObject().layer; }
    const std::string& name() const { return gameObject().name(); }
    // The shape in the world now.
    Shape worldShape() const { return shapeFor(transform().localToWorld()); }
    // The shape under an object-to-world matrix (physics passes the one it has).
    virtual Shape shapeFor(const glm::mat4& localToWorld) const = 0;
    Bounds worldBounds() const { return worldShape().bounds(); }
    // The shape's centre in the world (where a tap on this collider aims).
    glm::vec3 worldCenter() const { return worldShape().center; }

    void onEnable() override;
    void onDisable() override;

    // Physics' bookkeeping.
    unsigned id() const { return id_; }

protected:
    Collider();

private:
    friend class Physics;
    unsigned id_;
    // Pose at the last physics step, to tell colliders that move from those that do not.
    glm::mat4 lastPose_{0.0f};
    unsigned poseVersion_ = 0;  // the transform's world version lastPose_ was read at
    bool moves_ = false;
};

class BoxCollider : public Collider {
    PW_COMPONENT(BoxCollider)
public:
    glm::vec3 size{1.0f};
    Shape shapeFor(const glm::mat4& localToWorld) const override;
};

class SphereCollider : public Collider {
    PW_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;
    Shape shapeFor(const glm::mat4& localToWorld) const override;
};

class CapsuleCollider : public Collider {
    PW_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // the long axis: 0 x, 1 y, 2 z
    void onEnable() override;
    Shape shapeFor(const glm::mat4& localToWorld) const override;
};

}  // namespace pw
