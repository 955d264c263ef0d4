/*
 * Passes pointer events from a graphic up to the handlers above it, and holds the size and fill
 * logic of images and the reflected fields of graphics. The six Graphic callbacks all go through
 * ui::bubble, which picks the receivers first and calls them afterwards through deliver. Image
 * sizes come from one source shared by all images, which has to be set before setNativeSize can
 * succeed.
 */
#include "platform/ui/graphic.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_bubble.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace pw {

namespace ui {

namespace {
void deliver(Component& c, PointerHook hook, const PointerEvent& e) {
    switch (hook) {
        case kHookPointerDown:
            c.onPointerDown(e);
            break;
        case kHookPointerUp:
            c.onPointerUp(e);
            break;
        case kHookPointerClick:
            c.onPointerClick(e);
            break;
        case kHookBeginDrag:
            c.onBeginDrag(e);
            break;
        case kHookDrag:
            c.onDrag(e);
            break;
        case kHookEndDrag:
            c.onEndDrag(e);
            break;
    }
}
// Tests the hooks the type declares, not whether the component is enabled. Graphics never count,
// since Graphic overrides the hooks only to pass events on; counting one would end the search at
// an object that does nothing with the event.
bool handles(const Component& c, PointerHook hook) {
    return (c.typeInfo().pointerHooks & hook) && !dynamic_cast<const Graphic*>(&c);
}
}  // namespace

bool bubble(const Component& from, PointerHook hook, const PointerEvent& e) {
    const GameObject& self = from.gameObject();
    // Only the first graphic of an object passes events on, and only events
    // nothing else on the object takes.
    for (const auto& c : self.components()) {
        // With an Image followed by a Text on one object, the Image reaches itself first and goes
        // on, while the Text meets the Image and returns false. The handlers above therefore get
        // the event once, not twice.
        if (c.get() == &from) break;
        if (dynamic_cast<const Graphic*>(c.get())) return false;
    }
    for (const auto& c : self.components())
        if (handles(*c, hook)) return false;
    // Receivers are gathered before any is called, so a handler that adds or removes components
    // cannot disturb the loop over them. All of them sit on one object, the nearest with an active
    // handler.
    std::vector<Component*> targets;
    for (GameObject* g = self.parent(); g; g = g->parent()) {
        for (const auto& c : g->components())
            if (c->isActiveAndEnabled() && handles(*c, hook)) targets.push_back(c.get());
        if (!targets.empty()) break;
        // The root canvas's own object has been searched by now and is the last one tried. A
        // nested canvas does not end the climb.
        if (auto* canvas = g->getComponent<Canvas>(); canvas && rootCanvas(*g) == canvas) break;
    }
    if (targets.empty()) return false;
    // A handler may destroy the object it sits on; the handle then turns null and the remaining
    // components are not called.
    Handle<GameObject> alive(targets.front()->owner());
    for (Component* c : targets) {
        if (!alive) break;
        deliver(*c, hook, e);
    }
    return true;
}

}  // namespace ui

void Graphic::onPointerDown(const PointerEvent& e) {
    ui::bubble(*this, kHookPointerDown, e);
}
void Graphic::onPointerUp(const PointerEvent& e) {
    ui::bubble(*this, kHookPointerUp, e);
}
void Graphic::onPointerClick(const PointerEvent& e) {
    ui::bubble(*this, kHookPointerClick, e);
}
void Graphic::onBeginDrag(const PointerEvent& e) {
    ui::bubble(*this, kHookBeginDrag, e);
}
void Graphic::onDrag(const PointerEvent& e) {
    ui::bubble(*this, kHookDrag, e);
}
void Graphic::onEndDrag(const PointerEvent& e) {
    ui::bubble(*this, kHookEndDrag, e);
}

namespace {
// Built on first use, so the source can be set whatever the order in which static objects are
// initialised.
Image::SpriteSizeSource& spriteSizes() {
    static Image::SpriteSizeSource source;
    return source;
}
}  // namespace

void Image::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::setSpriteSizeSource(SpriteSizeSource source) {
    spriteSizes() = std::move(source);
}

void Image::setNativeSize() {
    glm::vec2 size;
    // The order of the tests matters: calling an empty std::function throws, and size holds no
    // value until the source returns true. On failure the rectangle stays as it was.
    if (sprite.empty() || !spriteSizes() || !spriteSizes()(sprite, size)) {
        PW_WARN_AT(owner(), "no native size for sprite \"%s\"", sprite.c_str());
        return;
    }
    auto* rect = gameObject().getComponent<RectTransform>();
    if (!rect) rect = gameObject().addComponent<RectTransform>();
    rect->setSize(size);
}

PW_REFLECT(Graphic) {
    r.field("color", &Graphic::color);
    r.field("raycastTarget", &Graphic::raycastTarget);
}

PW_REFLECT(Image) {
    r.base<Graphic>();
    r.field("sprite", &Image::sprite);
    r.field("type", &Image::type);
    // Goes through the setter, unlike the plain fields, so that values written by reflection are
    // clamped as well.
    r.property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
    r.field("fillMethod", &Image::fillMethod);
    r.field("fillOrigin", &Image::fillOrigin);
    r.field("fillClockwise", &Image::fillClockwise);
    r.field("preserveAspect", &Image::preserveAspect);
    r.method("SetNativeSize", &Image::setNativeSize);
}

PW_REFLECT(Text) {
    r.base<Graphic>();
    r.field("text", &Text::text);
    r.field("fontSize", &Text::fontSize);
    r.field("alignment", &Text::alignment);
    r.field("bold", &Text::bold);
    r.field("wrap", &Text::wrap);
    r.field("lineSpacing", &Text::lineSpacing);
}

}  // namespace pw
