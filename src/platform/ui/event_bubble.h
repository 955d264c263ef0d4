#pragma once
// Input hands pointer events to the components of the object that was hit.
// A graphic that is hit but does not handle an event itself passes it up to
// the nearest object above that does: a tap on a button's icon clicks the
// button, a drag on a tile scrolls its list, unless the tile handles drags.
#include "platform/reflect/reflect.h"

namespace pw {

class Component;
struct PointerEvent;

namespace ui {

// Sends the event to the handlers above `from`; false when there is none or
// the object of `from` handles the event itself.
bool bubble(const Component& from, PointerHook hook, const PointerEvent& e);

}  // namespace ui
}  // namespace pw
