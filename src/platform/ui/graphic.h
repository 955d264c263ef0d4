#pragma once
// What an interface object shows: the common part of Image and Text.
#include <glm/glm.hpp>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {

class Graphic : public Component {
    PW_COMPONENT(Graphic)
public:
    glm::vec4 color{1.0f};
    // Takes taps (and so hides what lies behind it from them).
    bool raycastTarget = true;

    // Events this object does not handle go to the nearest object above that
    // does (see event_bubble.h).
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;

protected:
    Graphic() = default;
};

}  // namespace pw
