/*
 * Moves a content object under a viewport by drag, glide, wheel or normalized position, and all of
 * these end in move. Distances are measured in the viewport's own frame, where bounds places both
 * rectangles, and move converts the result to the frame of the content's parent before changing
 * its localPosition. Dragging feeds a velocity that update spends and decays once the drag has
 * ended. The wheel entry point starts from a hit test and climbs the parents to the nearest
 * enabled scroll view or carousel.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/carousel.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui_system.h"

namespace pw {

namespace {
// Keeps the two axis columns and drops the translation, since a distance must be rotated and
// scaled but not shifted.
glm::mat2 linear(const ui::Frame& f) {
    return {glm::vec2(f.toCanvas[0]), glm::vec2(f.toCanvas[1])};
}
// A viewport scaled to zero on an axis has no inverse, so callers test this before dividing by it.
bool invertible(const glm::mat2& m) {
    return std::abs(glm::determinant(m)) > 1e-12f;
}
}  // namespace

// Expresses the content's corners in the viewport's local frame and takes the box around them, so
// rotated content is measured by its extent. Returns false when there is no content, a frame is
// unavailable or the viewport's frame is flattened; callers then do nothing or use a default.
bool ScrollRect::bounds(Bounds& out) const {
    const GameObject* view = viewport ? viewport : owner();
    ui::Frame vf, cf;
    if (!content || !view || !ui::frameOf(*view, vf) || !ui::frameOf(*content, cf)) return false;
    glm::mat2 vl = linear(vf);
    if (!invertible(vl)) return false;
    glm::mat2 inv = glm::inverse(vl);
    glm::vec2 origin(vf.toCanvas[2]);
    glm::vec2 c[4];
    cf.corners(c);
    out.contentMin = glm::vec2(INFINITY);
    out.contentMax = glm::vec2(-INFINITY);
    for (auto& p : c) {
        glm::vec2 local = inv * (p - origin);
        out.contentMin = glm::min(out.contentMin, local);
        out.contentMax = glm::max(out.contentMax, local);
    }
    out.viewMin = vf.localMin();
    out.viewMax = vf.localMax();
    return true;
}

// The delta is corrected before it is applied, so the content is positioned once, already within
// its limits. A disabled axis is zeroed first and then skipped by the clamping, which could
// otherwise move it.
void ScrollRect::move(glm::vec2 delta, bool clamp) {
    Bounds b;
    if (!bounds(b)) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    if (clamp) {
        for (int axis = 0; axis < 2; ++axis) {
            if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
            float lo = b.contentMin[axis] + delta[axis], hi = b.contentMax[axis] + delta[axis];
            float size = hi - lo, view = b.viewMax[axis] - b.viewMin[axis];
            if (size <= view) {
                // Too short to scroll: rest at the left, or the top.
                delta[axis] = axis == 0 ? b.viewMin.x - b.contentMin.x : b.viewMax.y - b.contentMax.y;
            } else if (lo > b.viewMin[axis]) {
                // Content from -300 to 300 in a view from -100 to 100, moved by 250, would start
                // at -50; taking off the gap of 50 leaves 200, and its edge lands on -100.
                delta[axis] -= lo - b.viewMin[axis];
            } else if (hi < b.viewMax[axis]) {
                delta[axis] += b.viewMax[axis] - hi;
            }
        }
    }
    if (delta == glm::vec2(0.0f)) return;
    // From the viewport's frame into the frame the content's position lives in.
    const GameObject* view = viewport ? viewport : owner();
    ui::Frame vf, pf;
    glm::vec2 local = delta;
    if (content->parent() && ui::frameOf(*view, vf) && ui::frameOf(*content->parent(), pf) &&
        invertible(linear(pf)))
        local = glm::inverse(linear(pf)) * (linear(vf) * delta);
    glm::vec3 p = content->transform().localPosition();
    content->transform().setLocalPosition({p.x + local.x, p.y + local.y, p.z});
}

// Divides how far the content's minimum edge lies beyond the viewport's by the scrollable range.
// Content from -300 to 100 in a view from -100 to 100 gives 200 / 200 = 1, its upper end.
glm::vec2 ScrollRect::normalizedPosition() const {
    Bounds b;
    if (!bounds(b)) return glm::vec2(0.0f);
    glm::vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float range = (b.contentMax[axis] - b.contentMin[axis]) - (b.viewMax[axis] - b.viewMin[axis]);
        // With no range to divide by, report the resting place: left is 0, top is 1.
        if (std::abs(range) < 1e-4f)
            out[axis] = axis == 0 ? 0.0f : 1.0f;
        else
            out[axis] = (b.viewMin[axis] - b.contentMin[axis]) / range;
    }
    return out;
}

void ScrollRect::setNormalizedPosition(glm::vec2 p) {
    Bounds b;
    if (!bounds(b)) return;
    glm::vec2 delta(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        float range = (b.contentMax[axis] - b.contentMin[axis]) - (b.viewMax[axis] - b.viewMin[axis]);
        float v = std::clamp(p[axis], 0.0f, 1.0f);
        // The inverse of normalizedPosition: finds where the content's minimum edge should lie and
        // subtracts where it is now.
        delta[axis] = (b.viewMin[axis] - v * range) - b.contentMin[axis];
    }
    // Because move drops the delta of a disabled axis, both flags are raised for this one call and
    // then put back.
    bool h = horizontal, v = vertical;
    horizontal = vertical = true;  // placing the content is allowed on both axes
    move(delta, false);
    horizontal = h;
    vertical = v;
    stopMovement();
}

void ScrollRect::setHorizontalNormalizedPosition(float x) {
    setNormalizedPosition({x, normalizedPosition().y});
}
void ScrollRect::setVerticalNormalizedPosition(float y) {
    setNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::scrollBy(glm::vec2 delta) {
    move(delta);
}

glm::vec2 ScrollRect::screenDeltaToView(glm::vec2 pixels) const {
    const GameObject* view = viewport ? viewport : owner();
    Canvas* canvas = ui::rootCanvas(*view);
    ui::Frame vf;
    if (!canvas || !ui::frameOf(*view, vf) || !invertible(linear(vf))) return glm::vec2(0.0f);
    // Pixels run downwards and canvas units upwards, hence the sign change: at a scale of 2, (10,
    // 6) becomes (5, -3).
    glm::vec2 canvasDelta = glm::vec2(pixels.x, -pixels.y) / ui::canvasScale(*canvas);
    return glm::inverse(linear(vf)) * canvasDelta;
}

void ScrollRect::onBeginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::onDrag(const PointerEvent& e) {
    if (!dragging_) return;
    glm::vec2 d = screenDeltaToView(e.delta);
    move(d);
    double dt = world().time().deltaTime;
    // Averaging with the previous velocity evens out jerky pointer input. From rest, 10 units in
    // 0.02 s is 500 per second, so the velocity becomes 250, then 375 if repeated. A zero time
    // step is skipped to avoid dividing by it.
    if (dt > 0) velocity_ = glm::mix(velocity_, d / static_cast<float>(dt), 0.5f);
}

void ScrollRect::onEndDrag(const PointerEvent&) {
    dragging_ = false;
    if (!inertia) velocity_ = glm::vec2(0.0f);
}

void ScrollRect::update() {
    if (dragging_ || velocity_ == glm::vec2(0.0f)) return;
    float dt = static_cast<float>(world().time().deltaTime);
    Bounds before;
    if (!bounds(before)) return;
    move(velocity_ * dt);
    // Raising the rate to the elapsed time makes the decay independent of frame rate: two steps of
    // 0.5 s leave the same share as one of 1 s.
    velocity_ *= std::pow(decelerationRate, dt);
    // Measured again because move may have cut the step to nothing. Both axes must be unmoved, so
    // a glide blocked on one axis continues along the other.
    Bounds after;
    // Stopped by an end, or slow enough to call it still.
    if (glm::length(velocity_) < 1.0f || (bounds(after) && after.contentMin == before.contentMin))
        velocity_ = glm::vec2(0.0f);
}

namespace ui {

bool scrollWheel(World& world, glm::vec2 screenPoint, glm::vec2 notches) {
    PointerHit hit;
    if (!hitTester(world).hitTest(world, screenPoint, hit) || !hit.object) return false;
    // The nearest enabled scroller takes the wheel even when it is already at its end, so an outer
    // one does not move instead.
    for (GameObject* g = hit.object; g; g = g->parent()) {
        if (auto* s = g->getComponent<ScrollRect>(); s && s->isActiveAndEnabled()) {
            // Up shows what lies above: the content moves down.
            s->stopMovement();
            s->scrollBy(-notches * s->wheelStep);
            return true;
        }
        if (auto* c = g->getComponent<Carousel>(); c && c->isActiveAndEnabled()) {
            // Sideways notches take precedence; otherwise wheel up steps back and wheel down steps
            // forward.
            float n = notches.x != 0.0f ? notches.x : -notches.y;
            if (n > 0)
                c->next();
            else if (n < 0)
                c->previous();
            return n != 0;
        }
    }
    return false;
}

}  // namespace ui

PW_REFLECT(ScrollRect) {
    r.field("content", &ScrollRect::content);
    r.field("viewport", &ScrollRect::viewport);
    r.field("horizontal", &ScrollRect::horizontal);
    r.field("vertical", &ScrollRect::vertical);
    r.field("inertia", &ScrollRect::inertia);
    r.field("decelerationRate", &ScrollRect::decelerationRate);
    r.field("wheelStep", &ScrollRect::wheelStep);
    r.property("normalizedPosition", &ScrollRect::normalizedPosition, &ScrollRect::setNormalizedPosition);
    r.property("horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition,
               &ScrollRect::setHorizontalNormalizedPosition);
    r.property("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition,
               &ScrollRect::setVerticalNormalizedPosition);
    r.method("stopMovement", &ScrollRect::stopMovement);
}

}  // namespace pw
