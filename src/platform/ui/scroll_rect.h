#pragma once
// A scroll view: the content object moves inside the viewport as the pointer
// drags it, keeps gliding after a flick, and never leaves the viewport with a
// gap (content smaller than the viewport sits at its top left).
// normalizedPosition is (0, 0) with the content's bottom left showing and
// (1, 1) with its top right; a list scrolled to its top has y = 1.
#include <glm/glm.hpp>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {

class ScrollRect : public Component {
    PW_COMPONENT(ScrollRect)
public:
    GameObject* content = nullptr;
    GameObject* viewport = nullptr;  // null: this object
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    float wheelStep = 80.0f;          // canvas units per notch of the mouse wheel

    glm::vec2 normalizedPosition() const;
    void setNormalizedPosition(glm::vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float x);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float y);
    // Moves the content by a distance in the viewport's units (wheel, keys).
    void scrollBy(glm::vec2 delta);
    void stopMovement() { velocity_ = glm::vec2(0.0f); }
    glm::vec2 velocity() const { return velocity_; }

    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
    void update() override;

private:
    struct Bounds {
        glm::vec2 contentMin, contentMax, viewMin, viewMax;
    };
    bool bounds(Bounds& out) const;
    // Moves the content by a viewport-frame delta, then keeps it in bounds.
    void move(glm::vec2 delta, bool clamp = true);
    glm::vec2 screenDeltaToView(glm::vec2 pixels) const;

    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
};

namespace ui {
// The mouse wheel over the interface: scrolls the scroll view (or steps the
// carousel) under the screen point. `notches` is positive away from the user
// (up: earlier rows come into view). False when nothing there scrolls.
bool scrollWheel(World& world, glm::vec2 screenPoint, glm::vec2 notches);
}  // namespace ui

}  // namespace pw
