#pragma once
// The interface's per-world state: the canvases, the components that place
// other objects (layout groups, carousels) and the hit tester that tells input
// which interface element lies under the pointer. Created by the first Canvas.
#include <vector>

#include "platform/input/pointer_hit.h"
#include "platform/scene/handle.h"
#include "platform/scene/world.h"

namespace pw {

class Canvas;

namespace ui {

// A component that positions or sizes other interface objects.
class LayoutDriver {
public:
    virtual ~LayoutDriver() = default;
    virtual void applyLayout() = 0;
    // Parents lay out before their children.
    virtual int layoutDepth() const = 0;
};

// The topmost active raycast-target Image or Text under a screen point.
// Later siblings draw (and so take taps) over earlier ones, children over
// their parent, canvases of higher sortingOrder over lower ones.
class HitTester : public PointerHitTester {
public:
    int hitPriority() const override { return 0; }
    bool hitTest(World& world, glm::vec2 screenPoint, PointerHit& hit) override;
};

class UiSystem : public Service {
public:
    explicit UiSystem(World& world);

    void onPhase(World& world, Phase phase) override;

    // Live canvases and layout drivers register while enabled.
    void addCanvas(Canvas* canvas);
    void removeCanvas(Canvas* canvas);
    void addDriver(Component* component, LayoutDriver* driver);
    void removeDriver(Component* component);
    std::vector<Canvas*> canvases() const;
    void updateLayout();

    HitTester& hitTester() { return hitTester_; }
    unsigned long long nextCanvasSeq() { return ++canvasSeq_; }

private:
    struct Driver {
        Handle<Component> component;
        LayoutDriver* driver;
    };
    World& world_;
    std::vector<Handle<Canvas>> canvases_;
    std::vector<Driver> drivers_;
    std::vector<Driver> driverScratch_;
    unsigned long long canvasSeq_ = 0;
    HitTester hitTester_;
};

// The interface's hit tester for this world (creates the interface state).
PointerHitTester& hitTester(World& world);

}  // namespace ui
}  // namespace pw
