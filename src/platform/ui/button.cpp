/*
 * Turns pointer events into clicks and chooses the button's tint. The press handlers track the
 * pressed look alone, while click makes its own checks and runs the bindings before the listeners,
 * so a call from code behaves like a tap.
 */
#include "platform/ui/button.h"

#include "platform/scene/game_object.h"
#include "platform/ui/layout.h"

namespace pw {

void Button::addListener(std::function<void()> listener) {
    listeners_.push_back(std::move(listener));
}
void Button::removeAllListeners() {
    listeners_.clear();
}

bool Button::isInteractable() const {
    return interactable && ui::groupsInteractable(gameObject());
}

void Button::click() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    // Copies: a handler may add listeners or destroy this button.
    auto bindings = onClick;
    auto listeners = listeners_;
    for (const auto& b : bindings) b.invoke();
    for (const auto& l : listeners) l();
}

// Disabled wins over pressed, so a button disabled in mid-press changes look at once. White leaves
// the graphics unchanged when multiplied in.
glm::vec4 Button::tint() const {
    if (!isInteractable()) return disabledColor;
    return pressed_ ? pressedColor : glm::vec4(1.0f);
}

void Button::onPointerDown(const PointerEvent&) {
    // A press that starts while the button is not interactable stays unmarked, even if it becomes
    // interactable before release.
    pressed_ = isInteractable();
}
void Button::onPointerUp(const PointerEvent&) {
    pressed_ = false;
}
void Button::onPointerClick(const PointerEvent&) {
    click();
}

PW_REFLECT(Button) {
    r.field("interactable", &Button::interactable);
    r.field("onClick", &Button::onClick);
    r.field("pressedColor", &Button::pressedColor);
    r.field("disabledColor", &Button::disabledColor);
    r.method("click", &Button::click);
}

}  // namespace pw
