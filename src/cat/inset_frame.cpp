/*
 * Checks the inset camera every frame and makes the frame image follow it, both in being shown and
 * in where it lies.
 */
#include "cat/inset_frame.h"

#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace pawhouse {

PW_REFLECT(InsetFrame) {
    r.field("insetCamera", &InsetFrame::insetCamera);
    r.field("frame", &InsetFrame::frame);
    r.field("border", &InsetFrame::border);
}

void InsetFrame::update() {
    if (!frame) return;
    const pw::Camera* camera = insetCamera ? insetCamera->getComponent<pw::Camera>() : nullptr;
    // A camera hidden through a parent counts as off too.
    const bool shown = camera && insetCamera->activeInHierarchy() && camera->enabled();
    if (frame->activeSelf() != shown) frame->setActive(shown);
    if (!shown) return;
    if (auto* rect = frame->getComponent<pw::RectTransform>()) {
        // The viewport counts y from the top of the screen, anchors from the bottom.
        const glm::vec4& v = camera->viewport;
        // A viewport of x 0.6, y 0.1, width 0.3, height 0.4 gives anchors (0.6, 0.5) to (0.9,
        // 0.9); the size then adds one border on each side.
        rect->anchorMin = {v.x, 1.0f - v.y - v.w};
        rect->anchorMax = {v.x + v.z, 1.0f - v.y};
        rect->sizeDelta = {2 * border, 2 * border};
        rect->setAnchoredPosition({0, 0});
    }
}

}  // namespace pawhouse
