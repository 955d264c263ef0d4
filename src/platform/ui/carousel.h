#pragma once
// A row of items (the object's active children) that the player swipes
// through one at a time: the centred item sits at the object's pivot, the
// others at `spacing` steps beside it, a little smaller. On release it glides
// to the nearest item (a quick flick goes on to the next one) and, once at
// rest, reports the item's index to the onSettled bindings (given the index
// when they name no argument of their own) and to the listeners.
// Tapping a side item brings it to the centre; arrow keys step while shown.
#include <functional>
#include <vector>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"
#include "platform/ui/method_binding.h"
#include "platform/ui/ui_system.h"

namespace pw {

class Carousel : public Component, public ui::LayoutDriver {
    PW_COMPONENT(Carousel)
public:
    float spacing = 600.0f;     // canvas units between item centres
    float sideScale = 0.8f;     // scale of items one step or more from the centre
    float settleTime = 0.12f;   // time constant of the glide, seconds
    float flickSpeed = 900.0f;  // canvas units per second that count as a flick
    bool arrowKeys = true;
    std::vector<MethodBinding> onSettled;

    int index() const { return index_; }
    // Where the row stands, in items (1.5 is halfway between items 1 and 2).
    float position() const { return position_; }
    int itemCount() const;
    bool moving() const { return dragging_ || settling_; }

    // Glides to an item (clamped to the row), reporting it when it comes to rest.
    void moveTo(int item);
    void next() { moveTo(target_ + 1); }
    void previous() { moveTo(target_ - 1); }
    // Jumps without gliding or reporting (setting up the screen).
    void setIndex(int item);
    void addSettledListener(std::function<void(int)> listener);

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;
    void applyLayout() override;
    int layoutDepth() const override;

private:
    void settle();
    float dragUnitsPerPixel() const;

    int index_ = 0;
    int target_ = 0;
    int dragStart_ = 0;
    float position_ = 0.0f;
    float velocity_ = 0.0f;  // canvas units per second, while dragging
    bool dragging_ = false;
    bool settling_ = false;
    std::vector<std::function<void(int)>> listeners_;
};

}  // namespace pw
