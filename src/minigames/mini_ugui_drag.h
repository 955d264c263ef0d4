#pragma once
// Drags the ship with the pointer while a run is on, keeping it inside its box
// (world x from -8 to 8, y strictly between -4.3 and 4.3).
#include <glm/glm.hpp>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pawhouse {

class OuterSpace;

class MiniUGUIDrag : public pw::Component {
    PW_COMPONENT(MiniUGUIDrag)
public:
    bool isDrag = false;
    glm::vec3 offset{0.0f};
    pw::GameObject* rect = nullptr;  // the dragged element
    OuterSpace* outerspace = nullptr;

    void onBeginDrag(const pw::PointerEvent& e) override;
    void onDrag(const pw::PointerEvent& e) override;
    void onEndDrag(const pw::PointerEvent& e) override;

private:
    bool running() const;
    // The touch as a world point on the ship's plane; false when it has none.
    bool touchPoint(glm::vec2 screen, glm::vec3& out) const;
    void follow(glm::vec2 screen);
};

}  // namespace pawhouse
