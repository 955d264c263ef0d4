#pragma once
// Scroll views and carousels take drags that start on their items: the items'
// graphics pass the drag on unless something on the item handles drags itself.
#include "platform/scene/events.h"

namespace pw {

class Component;
class GameObject;

namespace ui {

class DragTarget {
public:
    virtual ~DragTarget() = default;
    virtual void beginDrag(const PointerEvent& e) = 0;
    virtual void drag(const PointerEvent& e) = 0;
    virtual void endDrag(const PointerEvent& e) = 0;
};

// The nearest drag target above the graphic's object, when the drag should go there.
DragTarget* forwardedDragTarget(const Component& from);

}  // namespace ui
}  // namespace pw
