#pragma once
// Clips the object's children to its rectangle, for drawing and for taps (the
// viewport of a scroll view). The mask's own graphic is drawn only when asked.
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {

class Mask : public Component {
    PW_COMPONENT(Mask)
public:
    bool showMaskGraphic = true;
};

}  // namespace pw
