#include "platform/ui/graphic.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/drag_forward.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace pw {

namespace ui {

DragTarget* forwardedDragTarget(const Component& from) {
    const GameObject& self = from.gameObject();
    // Only the first graphic of an object passes drags on, and only when no other
    // component there wants them (a food tile dragged to the bowl keeps its drag).
    for (const auto& c : self.components()) {
        if (c.get() == &from) break;
        if (dynamic_cast<const Graphic*>(c.get())) return nullptr;
    }
    for (const auto& c : self.components()) {
        if (dynamic_cast<const Graphic*>(c.get())) continue;
        if (c->typeInfo().pointerHooks & (kHookBeginDrag | kHookDrag | kHookEndDrag)) return nullptr;
    }
    for (GameObject* g = self.parent(); g; g = g->parent()) {
        for (const auto& c : g->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* t = dynamic_cast<DragTarget*>(c.get())) return t;
        }
    }
    return nullptr;
}

}  // namespace ui

void Graphic::onBeginDrag(const PointerEvent& e) {
    if (auto* t = ui::forwardedDragTarget(*this)) t->beginDrag(e);
}
void Graphic::onDrag(const PointerEvent& e) {
    if (auto* t = ui::forwardedDragTarget(*this)) t->drag(e);
}
void Graphic::onEndDrag(const PointerEvent& e) {
    if (auto* t = ui::forwardedDragTarget(*this)) t->endDrag(e);
}

namespace {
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
