/*
 * Moves the ship with the pointer while OuterSpace has GameType at 0. The start of a drag stores
 * the gap between ship and finger in world units; each move, and the release, adds that gap to the
 * new touch point and takes over whichever of x and y stays inside the box.
 */
#include "minigames/mini_ugui_drag.h"

#include "minigames/outer_space.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout.h"

namespace pawhouse {

PW_REFLECT(MiniUGUIDrag) {
    r.field("isDrag", &MiniUGUIDrag::isDrag);
    r.field("offset", &MiniUGUIDrag::offset);
    r.field("rect", &MiniUGUIDrag::rect);
    r.field("outerspace", &MiniUGUIDrag::outerspace);
}

namespace {
constexpr float kBoxX = 8.0f;
constexpr float kBoxY = 4.3f;
}  // namespace

bool MiniUGUIDrag::running() const {
    return outerspace && outerspace->GameType == 0 && rect;
}

// The canvas is flat: a screen point is a canvas point, which the canvas
// object's transform places in the world.
bool MiniUGUIDrag::touchPoint(glm::vec2 screen, glm::vec3& out) const {
    pw::Canvas* canvas = rect ? pw::ui::rootCanvas(*rect) : nullptr;
    if (!canvas) return false;
    const glm::vec2 c = pw::ui::screenToCanvas(*canvas, screen);
    glm::vec3 world = canvas->transform().transformPoint({c.x, c.y, 0.0f});
    // Gives the touch the ship's own depth, so the two differ in x and y alone.
    world.z = rect->transform().position().z;
    out = world;
    return true;
}

void MiniUGUIDrag::onBeginDrag(const pw::PointerEvent& e) {
    if (!running()) return;
    // Where the finger went down: the ship keeps that spot under it.
    glm::vec3 touch;
    if (!touchPoint(e.pressPosition, touch)) return;
    isDrag = true;
    const glm::vec3 ship = rect->transform().position();
    offset = {ship.x - touch.x, ship.y - touch.y, 0.0f};
}

void MiniUGUIDrag::onDrag(const pw::PointerEvent& e) {
    follow(e.position);
}

void MiniUGUIDrag::onEndDrag(const pw::PointerEvent& e) {
    follow(e.position);
    isDrag = false;
}

void MiniUGUIDrag::follow(glm::vec2 screen) {
    if (!running()) return;
    glm::vec3 touch;
    if (!touchPoint(screen, touch)) return;
    const glm::vec3 target = touch + offset;
    pw::Transform& t = rect->transform();
    glm::vec3 p = t.position();
    // Each axis is judged by itself: a target of (9, 2) leaves x as it was and moves y to 2, so
    // the ship slides along the edge instead of stopping.
    const bool yInside = target.y > -kBoxY && target.y < kBoxY;
    if (target.x >= -kBoxX && target.x <= kBoxX) p.x = target.x;
    if (yInside) p.y = target.y;
    t.setPosition(p);
    glm::vec3 local = t.localPosition();
    // Setting the world position can shift the local depth; this puts the ship back on its
    // parent's plane.
    local.z = 0.0f;
    t.setLocalPosition(local);
}

}  // namespace pawhouse
