/*
 * Registers each canvas with the UI system while it is enabled and works out its scale and size
 * for a given screen. It also holds the alpha clamp of CanvasGroup and the reflection entries of
 * CanvasGroup and Mask.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/scene/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/mask.h"
#include "platform/ui/ui_system.h"

namespace pw {

void Canvas::awake() {
    seq_ = world().service<ui::UiSystem>().nextCanvasSeq();
}
void Canvas::onEnable() {
    world().service<ui::UiSystem>().addCanvas(this);
}
void Canvas::onDisable() {
    // Uses the lookup that may return null, so disabling a canvas when there is no UI system does
    // nothing.
    if (auto* ui = world().findService<ui::UiSystem>()) ui->removeCanvas(this);
}

// With a 1920 by 1080 reference on a 2400 by 1080 screen, sx is 1.25 and sy is 1; Expand takes the
// smaller, so the whole reference fits. The lower limits of 1 prevent a zero scale and a division
// by zero.
float Canvas::scaleFor(glm::ivec2 screen) const {
    float sx = static_cast<float>(std::max(screen.x, 1)) / std::max(referenceWidth, 1.0f);
    float sy = static_cast<float>(std::max(screen.y, 1)) / std::max(referenceHeight, 1.0f);
    switch (scaleMode) {
        case CanvasScaleMode::MatchHeight:
            return sy;
        case CanvasScaleMode::MatchWidth:
            return sx;
        case CanvasScaleMode::Expand:
            break;
    }
    return std::min(sx, sy);
}

glm::vec2 Canvas::sizeFor(glm::ivec2 screen) const {
    glm::vec2 s(static_cast<float>(std::max(screen.x, 1)), static_cast<float>(std::max(screen.y, 1)));
    return s / scaleFor(screen);
}

void CanvasGroup::setAlpha(float a) {
    alpha_ = std::clamp(a, 0.0f, 1.0f);
}

PW_REFLECT(Canvas) {
    r.field("referenceWidth", &Canvas::referenceWidth);
    r.field("referenceHeight", &Canvas::referenceHeight);
    r.field("scaleMode", &Canvas::scaleMode);
    r.field("sortingOrder", &Canvas::sortingOrder);
}

PW_REFLECT(CanvasGroup) {
    // Goes through the setter, so a value set by reflection is clamped too.
    r.property("alpha", &CanvasGroup::alpha, &CanvasGroup::setAlpha);
    r.field("interactable", &CanvasGroup::interactable);
    r.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

PW_REFLECT(Mask) {
    r.field("showMaskGraphic", &Mask::showMaskGraphic);
}

}  // namespace pw
