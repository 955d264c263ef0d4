/*
 * Works out where interface objects lie by composing frames from the root canvas down to the
 * object, and derives screen rectangles, hit tests and placement from them. frameOf starts with
 * canvasFrame and applies childFrame once per level; the other position queries build on its
 * result. Nothing is cached, so each query walks the parents again and sees the present
 * transforms. The canvas-group queries and the drawing order of canvases rest on the same idea of
 * a root canvas.
 */
#include "platform/ui/layout.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace pw::ui {

namespace {

// A canvas without a world of its own uses the current world, and with no world at all a 1920 by
// 1080 screen, so sizes can still be computed.
glm::ivec2 screenOf(const Canvas& canvas) {
    const World* w = canvas.owner() ? canvas.owner()->world() : nullptr;
    if (!w) w = World::current();
    return w ? w->screenSize : glm::ivec2(1920, 1080);
}

}  // namespace

glm::vec2 Frame::toCanvasPoint(glm::vec2 local) const {
    return glm::vec2(toCanvas * glm::vec3(local, 1.0f));
}

void Frame::corners(glm::vec2 out[4]) const {
    glm::vec2 lo = localMin(), hi = localMax();
    out[0] = toCanvasPoint({lo.x, lo.y});
    out[1] = toCanvasPoint({lo.x, hi.y});
    out[2] = toCanvasPoint({hi.x, hi.y});
    out[3] = toCanvasPoint({hi.x, lo.y});
}

// Takes the point back into the object's own frame, so rotated and scaled rectangles are tested
// exactly and not by their bounding box.
bool Frame::contains(glm::vec2 p) const {
    glm::mat2 linear{glm::vec2(toCanvas[0]), glm::vec2(toCanvas[1])};
    float det = glm::determinant(linear);
    // A frame scaled to zero or turned edge-on has no inverse; it covers no area and so contains
    // no point.
    if (std::abs(det) < 1e-12f) return false;
    glm::vec2 local = glm::inverse(linear) * (p - glm::vec2(toCanvas[2]));
    glm::vec2 lo = localMin(), hi = localMax();
    // The upper edges are excluded, so a point on the border shared by two adjoining rectangles
    // falls in just one of them.
    return local.x >= lo.x && local.x < hi.x && local.y >= lo.y && local.y < hi.y;
}

// Keeps overwriting the result on the way up, so the topmost canvas wins over nested ones.
// Disabled canvases count too.
Canvas* rootCanvas(const GameObject& object) {
    Canvas* found = nullptr;
    for (const GameObject* g = &object; g; g = g->parent())
        if (auto* c = g->getComponent<Canvas>()) found = c;
    return found;
}

float canvasScale(const Canvas& canvas) {
    return canvas.scaleFor(screenOf(canvas));
}
glm::vec2 canvasSize(const Canvas& canvas) {
    return canvas.sizeFor(screenOf(canvas));
}

// On a 1920 by 1080 screen at scale 2, canvas point (100, 50) lands on pixel (1160, 440): y is
// subtracted because it points down on screen. screenToCanvas must stay the exact inverse.
glm::vec2 canvasToScreen(const Canvas& canvas, glm::vec2 p) {
    glm::vec2 screen(screenOf(canvas));
    float s = canvasScale(canvas);
    return {screen.x * 0.5f + p.x * s, screen.y * 0.5f - p.y * s};
}

glm::vec2 screenToCanvas(const Canvas& canvas, glm::vec2 p) {
    glm::vec2 screen(screenOf(canvas));
    float s = canvasScale(canvas);
    return {(p.x - screen.x * 0.5f) / s, (screen.y * 0.5f - p.y) / s};
}

Frame canvasFrame(const Canvas& canvas) {
    Frame f;
    f.size = canvasSize(canvas);
    f.pivot = {0.5f, 0.5f};
    return f;
}

Frame childFrame(const Frame& parent, const GameObject& child) {
    // Objects without a rectangle of their own fill their parent's.
    glm::vec2 aMin(0.0f), aMax(1.0f), pivot(0.5f), sizeDelta(0.0f);
    if (const auto* rt = child.getComponent<RectTransform>()) {
        aMin = rt->anchorMin;
        aMax = rt->anchorMax;
        pivot = rt->pivot;
        sizeDelta = rt->sizeDelta;
    }
    Frame f;
    // Anchors that differ stretch the object with its parent: anchors 0 to 1 in a parent 400 wide
    // with a sizeDelta of -20 give a width of 380. Equal anchors leave sizeDelta as the size.
    f.size = sizeDelta + (aMax - aMin) * parent.size;
    f.pivot = pivot;
    const Transform& t = child.transform();
    // The reference point lies between the anchors in proportion to the pivot, and localPosition
    // is the pivot's offset from it. In a centred parent 400 wide, both anchors at 1 give x = 200,
    // so a localPosition of -50 puts the pivot at 150. LayoutGroup::applyLayout inverts this
    // formula, so the two must change together.
    glm::vec2 anchor = parent.localMin() + glm::mix(aMin, aMax, pivot) * parent.size;
    glm::vec2 origin = anchor + glm::vec2(t.localPosition());
    // The rectangle is flat: rotations about x or y show as the projection.
    glm::mat3 rs = glm::mat3_cast(t.localRotation());
    glm::vec2 ax = glm::vec2(rs[0]) * t.localScale().x;
    glm::vec2 ay = glm::vec2(rs[1]) * t.localScale().y;
    glm::mat3 local(glm::vec3(ax, 0.0f), glm::vec3(ay, 0.0f), glm::vec3(origin, 1.0f));
    f.toCanvas = parent.toCanvas * local;
    return f;
}

// Leaves out untouched when there is no canvas. The root canvas's object is not put in the chain:
// its frame comes from the screen size, so its own transform and rectangle have no effect.
bool frameOf(const GameObject& object, Frame& out) {
    const GameObject* chain[64];
    int n = 0;
    const GameObject* root = nullptr;
    const Canvas* canvas = nullptr;
    std::vector<const GameObject*> deep;
    for (const GameObject* g = &object; g; g = g->parent()) {
        if (auto* c = g->getComponent<Canvas>()) {
            canvas = c;
            root = g;
        }
    }
    if (!canvas) return false;
    for (const GameObject* g = &object; g != root; g = g->parent()) {
        // The fixed array avoids an allocation for usual depths. It holds the 64 levels nearest
        // the object, and anything further up goes to the vector.
        if (n < 64)
            chain[n++] = g;
        else
            deep.push_back(g);
    }
    Frame f = canvasFrame(*canvas);
    // Frames must be composed from the top down. The vector holds the levels nearest the root, so
    // it runs first, and both lists run backwards because they were filled from the object
    // upwards.
    for (auto it = deep.rbegin(); it != deep.rend(); ++it) f = childFrame(f, **it);
    for (int k = n - 1; k >= 0; --k) f = childFrame(f, *chain[k]);
    out = f;
    return true;
}

bool screenRect(const GameObject& object, ScreenRect& out) {
    Frame f;
    if (!frameOf(object, f)) return false;
    const Canvas* canvas = rootCanvas(object);
    glm::vec2 c[4];
    f.corners(c);
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (auto& p : c) {
        glm::vec2 s = canvasToScreen(*canvas, p);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    out.min = lo;
    out.max = hi;
    return true;
}

bool canvasPoint(const GameObject& object, glm::vec2& out) {
    Frame f;
    if (!frameOf(object, f)) return false;
    out = f.toCanvasPoint({0.0f, 0.0f});
    return true;
}

// Needs a parent under a canvas, and one whose frame can be inverted; otherwise it returns false
// and moves nothing.
bool placeAtCanvasPoint(GameObject& object, glm::vec2 point) {
    GameObject* parent = object.parent();
    Frame pf;
    if (!parent || !frameOf(*parent, pf)) return false;
    glm::mat2 linear{glm::vec2(pf.toCanvas[0]), glm::vec2(pf.toCanvas[1])};
    if (std::abs(glm::determinant(linear)) < 1e-12f) return false;
    glm::vec2 inParent = glm::inverse(linear) * (point - glm::vec2(pf.toCanvas[2]));
    // childFrame puts the pivot at anchor + localPosition.
    Frame probe = childFrame(pf, object);
    glm::vec2 now = glm::inverse(linear) * (probe.toCanvasPoint({0, 0}) - glm::vec2(pf.toCanvas[2]));
    glm::vec3 p = object.transform().localPosition();
    // Shifts by the difference between the wanted and the present pivot, both in the parent's
    // frame, so the anchors need no handling here. With the pivot at x = 30, a target of 100 and a
    // localPosition of 10, the new localPosition is 80. The depth is kept.
    object.transform().setLocalPosition({glm::vec2(p) + (inParent - now), p.z});
    return true;
}

bool screenPoint(const GameObject& object, glm::vec2& out) {
    Frame f;
    if (!frameOf(object, f)) return false;
    out = canvasToScreen(*rootCanvas(object), f.toCanvasPoint((f.localMin() + f.localMax()) * 0.5f));
    return true;
}

namespace {
// Visits the enabled groups from the object up to its topmost canvas, that canvas's object
// included. Without a canvas, stop stays null and the walk runs to the top of the hierarchy.
template <class Fn>
void forGroups(const GameObject& object, Fn&& fn) {
    const GameObject* stop = nullptr;
    for (const GameObject* g = &object; g; g = g->parent())
        if (g->getComponent<Canvas>()) stop = g;
    for (const GameObject* g = &object; g; g = g->parent()) {
        for (const auto& c : g->components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->enabled())
                fn(*group);
        if (g == stop) break;
    }
}
}  // namespace

float effectiveAlpha(const GameObject& object) {
    float a = 1.0f;
    // Nested groups multiply: 0.5 inside 0.5 gives 0.25, and no group at all gives 1.
    forGroups(object, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool groupsInteractable(const GameObject& object) {
    bool on = true;
    forGroups(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool groupsBlockRaycasts(const GameObject& object) {
    bool on = true;
    forGroups(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

std::vector<Canvas*> canvasesInDrawOrder(World& world) {
    std::vector<Canvas*> out;
    auto* ui = world.findService<UiSystem>();
    if (!ui) return out;
    for (Canvas* c : ui->canvases()) {
        if (!c->isActiveAndEnabled() || rootCanvas(c->gameObject()) != c) continue;
        out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        // Creation order settles equal sortingOrder values, so the result does not hinge on the
        // order in which the service lists its canvases.
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationOrder() < b->creationOrder();
    });
    return out;
}

void updateLayout(World& world) {
    if (auto* ui = world.findService<UiSystem>()) ui->updateLayout();
}

}  // namespace pw::ui
