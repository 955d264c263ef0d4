/*
 * Keeps a world's canvases and layout drivers, runs the drivers in depth order, and finds the
 * interface object under a screen point. Layout runs at the end of each frame and again at the
 * start of a hit test, so taps are judged against current positions. The hit test goes through
 * canvases and their objects from the topmost down and stops at the first that accepts the point.
 * A static initialiser registers it, together with the wheel handler, as a pointer layer.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/walk.h"

namespace pw::ui {

UiSystem::UiSystem(World& world) : world_(world) {}

void UiSystem::onPhase(World&, Phase phase) {
    if (phase == Phase::EndOfFrame) updateLayout();
}

// Adding a canvas twice has no effect, so it is not listed and hit-tested twice.
void UiSystem::addCanvas(Canvas* canvas) {
    for (const auto& h : canvases_)
        if (h.get() == canvas) return;
    canvases_.emplace_back(canvas);
}

void UiSystem::removeCanvas(Canvas* canvas) {
    // Handles whose canvas has gone are swept out in the same pass.
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [canvas](const Handle<Canvas>& h) { return !h || h.get() == canvas; }),
                    canvases_.end());
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out;
    for (const auto& h : canvases_)
        if (Canvas* c = h.get()) out.push_back(c);
    return out;
}

void UiSystem::addDriver(Component* component, LayoutDriver* driver) {
    for (const auto& d : drivers_)
        if (d.component.get() == component) return;
    drivers_.push_back({Handle<Component>(component), driver});
}

void UiSystem::removeDriver(Component* component) {
    drivers_.erase(std::remove_if(drivers_.begin(), drivers_.end(),
                                  [component](const Driver& d) {
                                      return !d.component || d.component.get() == component;
                                  }),
                   drivers_.end());
}

void UiSystem::updateLayout() {
    // A snapshot: a layout may create or remove objects of its own.
    driverScratch_ = drivers_;
    // The stable sort keeps registration order among drivers of equal depth.
    std::stable_sort(driverScratch_.begin(), driverScratch_.end(), [](const Driver& a, const Driver& b) {
        return a.driver->layoutDepth() < b.driver->layoutDepth();
    });
    // Checked as each turn comes, because an earlier layout in this pass may have disabled or
    // removed a later component.
    for (const auto& d : driverScratch_)
        if (d.component && d.component->isActiveAndEnabled()) d.driver->applyLayout();
}

bool HitTester::hitTest(World& world, glm::vec2 screenPoint, PointerHit& hit) {
    // Looks the service up without creating it: a world with no interface state simply has no hit.
    auto* ui = world.findService<UiSystem>();
    if (!ui) return false;
    ui->updateLayout();
    auto canvases = canvasesInDrawOrder(world);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        // Converted anew for each canvas, since each can map the screen differently.
        glm::vec2 p = screenToCanvas(canvas, screenPoint);
        GameObject* found = nullptr;
        // Returning false moves on to the next object below; returning true ends the walk with
        // this one.
        walkTopmostFirst(canvas, [&](const Node& n) {
            // A group faded out completely hides its subtree from taps too;
            // a transparent image colour still makes a tap area.
            if (!n.blocksRaycasts || n.alpha <= 0.0f || !n.clip.contains(p)) return false;
            bool target = false;
            // One enabled graphic that takes raycasts is enough to make the object a target.
            for (const auto& c : n.object->components()) {
                auto* g = dynamic_cast<const Graphic*>(c.get());
                if (g && g->enabled() && g->raycastTarget) {
                    target = true;
                    break;
                }
            }
            if (!target || !n.frame.contains(p)) return false;
            found = n.object;
            return true;
        });
        if (found) {
            hit.object = found;
            hit.point = glm::vec3(p, 0.0f);
            hit.layer = found->layer;
            hit.interface = true;
            return true;
        }
    }
    return false;
}

PointerHitTester& hitTester(World& world) {
    return world.service<UiSystem>().hitTester();
}

namespace {
// The interface lies over the world: it is asked first for presses and wheels.
const bool kInterfaceTakesThePointer = (registerPointerLayer({&hitTester, &scrollWheel}), true);
}  // namespace

}  // namespace pw::ui
