#pragma once
// A scrolling list's panel only as tall as the list it holds, up to the height
// of its parent: a short list sits in a short panel instead of at the top of a
// tall empty one, a long one fills the parent and scrolls.
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_system.h"

namespace pw {
class GameObject;
}

namespace pawhouse {

class PanelFit : public pw::Component, public pw::ui::LayoutDriver {
    PW_COMPONENT(PanelFit)
public:
    pw::GameObject* content = nullptr;  // the list, sized to its items by its own layout
    float extra = 0.0f;                 // canvas units of panel round the list

    void onEnable() override;
    void onDisable() override;
    void applyLayout() override;
    // After the list's own layout, so its height is this frame's.
    int layoutDepth() const override;
};

}  // namespace pawhouse
