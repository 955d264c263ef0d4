#pragma once
// What lies under a screen point. The interface layer and physics each register
// one of these with the input service; the interface is asked first, so an
// interface element blocks taps on the house behind it.
#include <glm/glm.hpp>

namespace pw {

class GameObject;
class World;

struct PointerHit {
    GameObject* object = nullptr;
    glm::vec3 point{0.0f};  // world point for colliders; canvas point for the interface
    int layer = 0;
    bool interface = false;
};

class PointerHitTester {
public:
    virtual ~PointerHitTester() = default;
    // Lower runs first (interface 0, physics 100).
    virtual int hitPriority() const = 0;
    // The topmost thing under the point that takes presses, if any.
    virtual bool hitTest(World& world, glm::vec2 screenPoint, PointerHit& hit) = 0;
};

}  // namespace pw
