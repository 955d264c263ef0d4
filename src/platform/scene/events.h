#pragma once
// What the engine hands to components on taps, drags and contacts.
#include <glm/glm.hpp>

namespace pw {

class GameObject;

struct PointerEvent {
    glm::vec2 position{0.0f};       // screen pixels, origin top left
    glm::vec2 delta{0.0f};          // since the previous event of this press
    glm::vec2 pressPosition{0.0f};  // where the press began
    int pointerId = 0;
    GameObject* pressed = nullptr;  // the object that took the press
};

}  // namespace pw
