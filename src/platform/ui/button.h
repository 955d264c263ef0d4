#pragma once
// A tap target that calls methods when clicked: the bindings from the document
// (onClick, each "path:Type.Method" checked at load) and then the listeners
// added in code at start-up. A button that is not interactable, or sits under a
// canvas group that is not, ignores clicks.
#include <functional>
#include <vector>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"
#include "platform/ui/method_binding.h"

namespace pw {

class Button : public Component {
    PW_COMPONENT(Button)
public:
    bool interactable = true;
    std::vector<MethodBinding> onClick;
    // Tints the button's graphics while pressed and while not interactable.
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void addListener(std::function<void()> listener);
    void removeAllListeners();
    // Runs the click as a tap would (nothing when not interactable).
    void click();
    bool isInteractable() const;
    bool pressed() const { return pressed_; }
    // The tint the renderer multiplies into the button's own graphics.
    glm::vec4 tint() const;

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;
    void onDisable() override { pressed_ = false; }

private:
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
};

}  // namespace pw
