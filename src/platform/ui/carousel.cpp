/*
 * Drives a row of children from one fractional number, position_, which applyLayout turns into
 * offsets and scales. A drag writes position_ directly; release, taps and arrow keys choose
 * target_ through moveTo, and update eases towards it until settle snaps, sets index_ and
 * notifies. While the row moves, index_ therefore still names the last settled item. Item numbers
 * count active children, so hiding one renumbers those after it.
 */
#include "platform/ui/carousel.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout.h"

namespace pw {

int Carousel::itemCount() const {
    int n = 0;
    for (const auto& c : gameObject().children())
        if (c->activeSelf()) ++n;
    return n;
}

void Carousel::onEnable() {
    world().service<ui::UiSystem>().addDriver(this, this);
}
void Carousel::onDisable() {
    if (auto* ui = world().findService<ui::UiSystem>()) ui->removeDriver(this);
    // A drag is dropped here, but settling_ stays set, so an unfinished glide can go on once
    // update runs again.
    dragging_ = false;
}

int Carousel::layoutDepth() const {
    int depth = 0;
    for (const GameObject* g = owner(); g; g = g->parent()) ++depth;
    return depth;
}

// An empty row gives target 0. Asking for the item already centred still sets settling_, so it is
// reported again by the next settle.
void Carousel::moveTo(int item) {
    int last = std::max(itemCount() - 1, 0);
    target_ = std::clamp(item, 0, last);
    settling_ = true;
}

// Clearing both flags keeps update from gliding on and reporting a jump that should be silent.
void Carousel::setIndex(int item) {
    int last = std::max(itemCount() - 1, 0);
    index_ = target_ = std::clamp(item, 0, last);
    position_ = static_cast<float>(index_);
    settling_ = dragging_ = false;
    applyLayout();
}

void Carousel::addSettledListener(std::function<void(int)> listener) {
    listeners_.push_back(std::move(listener));
}

// Divides by both the canvas scale and this object's horizontal scale within the canvas: with 2
// and 0.5, one pixel is one unit. Without a canvas or a frame the factor is 1.
float Carousel::dragUnitsPerPixel() const {
    Canvas* canvas = ui::rootCanvas(gameObject());
    ui::Frame f;
    if (!canvas || !ui::frameOf(gameObject(), f)) return 1.0f;
    float scaleX = glm::length(glm::vec2(f.toCanvas[0]));
    return 1.0f / (ui::canvasScale(*canvas) * std::max(scaleX, 1e-4f));
}

void Carousel::onBeginDrag(const PointerEvent&) {
    dragging_ = true;
    settling_ = false;
    velocity_ = 0.0f;
    // Taken from where the row stands, not from target_, because the drag may catch it in
    // mid-glide.
    dragStart_ = static_cast<int>(std::lround(position_));
}

void Carousel::onDrag(const PointerEvent& e) {
    if (!dragging_ || spacing <= 0.0f) return;
    float units = e.delta.x * dragUnitsPerPixel();
    // Items follow the finger; past either end they move at a third of its pace.
    float last = static_cast<float>(std::max(itemCount() - 1, 0));
    float step = units / spacing;
    if (position_ < 0.0f || position_ > last) step /= 3.0f;
    // Subtracted because dragging right brings earlier items in. With a spacing of 600, 60 units
    // move the row by 0.1 item, or by a third of that past an end.
    position_ -= step;
    position_ = std::clamp(position_, -0.5f, last + 0.5f);
    double dt = world().time().deltaTime;
    // Averages the old speed with this frame's to smooth out jitter; a frame of zero length is
    // skipped to avoid dividing by zero.
    if (dt > 0) velocity_ = 0.5f * velocity_ + 0.5f * units / static_cast<float>(dt);
}

void Carousel::onEndDrag(const PointerEvent&) {
    if (!dragging_) return;
    dragging_ = false;
    int to = static_cast<int>(std::lround(position_));
    // A flick moves on even when the finger travelled less than half an item.
    if (to == dragStart_ && std::abs(velocity_) > flickSpeed) to += velocity_ < 0 ? 1 : -1;
    moveTo(to);
}

void Carousel::onPointerClick(const PointerEvent& e) {
    if (!e.pressed || dragging_) return;
    int i = 0;
    for (const auto& c : gameObject().children()) {
        if (!c->activeSelf()) continue;
        if (e.pressed == c.get() || e.pressed->isDescendantOf(*c)) {
            if (i != target_) moveTo(i);
            return;
        }
        ++i;
    }
}

void Carousel::update() {
    if (arrowKeys && !dragging_) {
        if (auto* input = world().findService<Input>()) {
            if (input->keyDown(key::Right))
                next();
            else if (input->keyDown(key::Left))
                previous();
        }
    }
    if (!settling_ || dragging_) return;
    float dt = static_cast<float>(world().time().deltaTime);
    float goal = static_cast<float>(target_);
    // This form makes the glide independent of the frame rate: with settleTime 0.12, one step of
    // 0.12 s covers about 63% of the way, as do two of 0.06 s. A settleTime of zero jumps straight
    // to the goal.
    float k = settleTime > 0.0f ? 1.0f - std::exp(-dt / settleTime) : 1.0f;
    position_ += (goal - position_) * k;
    // Easing only comes ever closer to the goal, so a small distance has to count as arrival.
    if (std::abs(goal - position_) < 0.002f) settle();
}

// The state is final before any handler runs, so a handler may call moveTo and start a new glide.
// The copies let handlers add listeners during the loops.
void Carousel::settle() {
    position_ = static_cast<float>(target_);
    settling_ = false;
    index_ = target_;
    applyLayout();
    auto bindings = onSettled;
    auto listeners = listeners_;
    for (const auto& b : bindings) b.invoke(Value::integer(index_));
    for (const auto& l : listeners) l(index_);
}

void Carousel::applyLayout() {
    int i = 0;
    for (const auto& c : gameObject().children()) {
        if (!c->activeSelf()) continue;
        float offset = static_cast<float>(i) - position_;
        glm::vec3 p = c->transform().localPosition();
        c->transform().setLocalPosition({offset * spacing, p.y, p.z});
        // The scale falls evenly over the first step: at offset 0.5 with sideScale 0.8 it is 0.9,
        // and from one step on it stays 0.8.
        float s = 1.0f - (1.0f - sideScale) * std::min(std::abs(offset), 1.0f);
        c->transform().setLocalScale({s, s, 1.0f});
        ++i;
    }
}

PW_REFLECT(Carousel) {
    r.field("spacing", &Carousel::spacing);
    r.field("sideScale", &Carousel::sideScale);
    r.field("settleTime", &Carousel::settleTime);
    r.field("flickSpeed", &Carousel::flickSpeed);
    r.field("arrowKeys", &Carousel::arrowKeys);
    r.field("onSettled", &Carousel::onSettled);
    r.readonly("index", &Carousel::index);
    r.readonly("position", &Carousel::position);
    r.readonly("itemCount", &Carousel::itemCount);
    r.method("moveTo", &Carousel::moveTo);
    r.method("next", &Carousel::next);
    r.method("previous", &Carousel::previous);
    r.method("setIndex", &Carousel::setIndex);
}

}  // namespace pw
