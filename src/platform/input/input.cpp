/*
 * Collects pointer, wheel and key events in a queue and applies them in the world's Input phase,
 * where they become per-frame state and calls to component handlers. A press is hit-tested to find
 * its target, and moves and the release then go to that target, wherever the pointer is. Handlers
 * may destroy objects, unload the scene or queue more input, so targets are kept as handles and
 * looked up again between calls. The down and up flags last one frame, held lasts until release.
 */
#include "platform/input/input.h"
#include "platform/scene/guard.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/scene/game_object.h"

namespace pw {

namespace {

// Shared by every Input in the process. Wheel callbacks are read at each scroll, but testers are
// collected once per Input by ensureTesters(), so a layer has to be registered before that for its
// tester to take part.
std::vector<PointerLayer>& pointerLayers() {
    static std::vector<PointerLayer> layers;
    return layers;
}

bool layerTookWheel(World& world, glm::vec2 at, glm::vec2 notches) {
    for (const PointerLayer& layer : pointerLayers())
        if (layer.wheel && layer.wheel(world, at, notches)) return true;
    return false;
}

}  // namespace

void registerPointerLayer(const PointerLayer& layer) {
    pointerLayers().push_back(layer);
}

Input::Input(World& world) : world_(world) {
    // Reserved sizes only spare early allocations; they are not limits.
    queue_.reserve(64);
    testers_.reserve(4);
    sendBuffer_.reserve(16);
    keys_.reserve(32);
}

// ---------------------------------------------------------------- queueing

void Input::queue(const InputEvent& event) {
    const bool pointer =
        event.type == InputEvent::Type::PointerDown || event.type == InputEvent::Type::PointerMove ||
        event.type == InputEvent::Type::PointerUp || event.type == InputEvent::Type::PointerCancel;
    // Checked on entry because the id later indexes pointers_, and a NaN position would spoil
    // every distance and comparison made from it.
    if (pointer && (event.pointerId < 0 || event.pointerId >= kMaxPointers ||
                    !std::isfinite(event.position.x) || !std::isfinite(event.position.y))) {
        PW_WARN("input: pointer event dropped (pointer %d at %g, %g)", event.pointerId,
                static_cast<double>(event.position.x), static_cast<double>(event.position.y));
        return;
    }
    queue_.push_back(event);
}

void Input::queuePointerDown(glm::vec2 screen, int pointerId) {
    queue({InputEvent::Type::PointerDown, pointerId, screen, 0});
}
void Input::queuePointerMove(glm::vec2 screen, int pointerId) {
    queue({InputEvent::Type::PointerMove, pointerId, screen, 0});
}
void Input::queuePointerUp(glm::vec2 screen, int pointerId) {
    queue({InputEvent::Type::PointerUp, pointerId, screen, 0});
}
void Input::queueReleaseAll() {
    for (int id = 0; id < kMaxPointers; ++id) {
        const Pointer& p = pointers_[static_cast<std::size_t>(id)];
        // Sent as a cancel, not an up: the target still gets its pointer-up and end-drag calls but
        // no click.
        if (p.held) queue({InputEvent::Type::PointerCancel, id, p.position, 0});
    }
    for (const auto& k : keys_)
        if (k.held) queueKeyUp(k.key);
}

void Input::queueScroll(glm::vec2 steps) {
    if (std::isfinite(steps.x) && std::isfinite(steps.y)) queue({InputEvent::Type::Scroll, 0, steps, 0});
}

void Input::queueKeyDown(int key) {
    queue({InputEvent::Type::KeyDown, 0, {}, key});
}
void Input::queueKeyUp(int key) {
    queue({InputEvent::Type::KeyUp, 0, {}, key});
}

bool Input::queueKey(std::string_view name, bool down) {
    const int k = key::fromName(name);
    if (k < 0) return false;
    down ? queueKeyDown(k) : queueKeyUp(k);
    return true;
}

// ---------------------------------------------------------------- the frame

void Input::onPhase(World&, Phase phase) {
    if (phase != Phase::Input) return;
    ensureTesters();
    beginFrame();
    // Apply up to a second press of the same pointer or key; that one and what
    // follows wait for the next frame, so every press is seen by one frame.
    std::size_t used = 0;
    unsigned pressedPointers = 0;
    // For the queue down, up, down of one pointer, the first two are applied now and the second
    // down waits for the next frame. Without the break both presses would merge into a single down
    // flag. The size is read again on each pass, so events queued by handlers can still be applied
    // in this frame.
    for (; used < queue_.size(); ++used) {
        const InputEvent e = queue_[used];  // a copy: handlers may queue more
        if (e.type == InputEvent::Type::PointerDown && e.pointerId >= 0 && e.pointerId < kMaxPointers) {
            // One bit per pointer: pointer 3 uses the value 8.
            const unsigned bit = 1u << e.pointerId;
            if (pressedPointers & bit) break;
            pressedPointers |= bit;
        } else if (e.type == InputEvent::Type::KeyDown) {
            // down is set only by a press in this frame, so a repeat for a key held since an
            // earlier frame does not stop the loop.
            const KeyState* k = findKey(e.key);
            if (k && k->down) break;
        }
        apply(e);
    }
    // Removes only the applied events; the waiting ones keep their order at the front.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(used));
}

void Input::onSceneUnloading(World&) {
    // Presses on the old scene end without events; the pointer stays held.
    for (auto& p : pointers_) {
        p.target = Handle<GameObject>();
        p.dragging = false;
    }
}

void Input::beginFrame() {
    anyDown_ = false;
    scroll_ = glm::vec2(0.0f);
    for (auto& p : pointers_) p.down = p.up = false;
    for (auto& k : keys_) k.down = k.up = false;
}

void Input::apply(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::PointerDown:
            press(e.pointerId, e.position);
            break;
        case InputEvent::Type::PointerMove:
            move(e.pointerId, e.position);
            break;
        case InputEvent::Type::PointerUp:
            release(e.pointerId, e.position, true);
            break;
        case InputEvent::Type::PointerCancel:
            release(e.pointerId, e.position, false);
            break;
        case InputEvent::Type::KeyDown: {
            KeyState* k = keyState(e.key, true);
            // Repeats of a held key change nothing, so down marks only the first press.
            if (!k->held) {
                k->held = true;
                k->down = true;
                anyDown_ = true;
            }
            break;
        }
        case InputEvent::Type::Scroll:
            // The interface under the pointer scrolls first; what it leaves is the game's.
            if (!layerTookWheel(world_, pointers_[0].position, e.position)) scroll_ += e.position;
            break;
        case InputEvent::Type::KeyUp: {
            KeyState* k = keyState(e.key, false);
            if (k && k->held) {
                k->held = false;
                k->up = true;
            }
            break;
        }
    }
}

// With multi-touch off, the first pointer pressed becomes primary_ and the others are ignored
// until it is released. While nothing is pressed, any valid pointer is accepted.
bool Input::accepts(int id) const {
    if (id < 0 || id >= kMaxPointers) return false;
    return multiTouch_ || primary_ < 0 || primary_ == id;
}

PointerEvent Input::makeEvent(const Pointer& p, int id, glm::vec2 at) const {
    PointerEvent ev;
    ev.position = at;
    // Measured from the last event position, so callers must build the event before moving
    // lastEventPosition on, or delta would be zero.
    ev.delta = at - p.lastEventPosition;
    ev.pressPosition = p.pressPosition;
    ev.pointerId = id;
    ev.pressed = p.target.get();
    return ev;
}

template <class Fn>
void Input::send(GameObject* target, Fn&& fn) {
    if (!target) return;
    // A snapshot: handlers may add or remove components, or replace the scene.
    const std::size_t base = sendBuffer_.size();
    Handle<GameObject> alive(target);
    for (const auto& c : target->components()) sendBuffer_.push_back(c.get());
    const std::size_t end = sendBuffer_.size();
    for (std::size_t i = base; i < end; ++i) {
        // Must come before target->components() is read, since the previous handler may have
        // destroyed the object.
        if (!alive) break;
        Component* c = sendBuffer_[i];
        // Still attached to this object (not destroyed by an earlier handler)?
        bool present = false;
        // Compares addresses only, so a component that is already gone is never dereferenced.
        for (const auto& own : target->components())
            if (own.get() == c) present = true;
        if (present && c->isActiveAndEnabled()) guarded(*c, "pointer event", [&] { fn(*c); });
    }
    sendBuffer_.resize(base);
}

void Input::press(int id, glm::vec2 at) {
    if (!accepts(id)) return;
    Pointer& p = pointers_[static_cast<std::size_t>(id)];
    // Done before primary_ is claimed below, because release() gives it up.
    if (p.held) release(id, p.position, false);  // a lost release: end that press first
    if (!multiTouch_ && primary_ < 0) primary_ = id;
    p.held = true;
    p.down = true;
    p.dragging = false;
    // Setting all three gives the press event a delta of zero and starts the drag distance here.
    p.position = p.pressPosition = p.lastEventPosition = at;
    anyDown_ = true;

    PointerHit hit;
    const bool got = hitTest(at, hit);
    lastPress_ = got ? hit : PointerHit{};
    // Kept as a handle beside the plain copy, so that lastPress() returns a null object once it
    // has been destroyed. All of this is stored before any handler runs and can ask for it.
    lastPressObject_ = Handle<GameObject>(lastPress_.object);
    lastPressTaken_ = lastPress_.object != nullptr;
    if (id == 0) {
        // What the press met answers "over the interface?" for the rest of this
        // frame, even if its handler opens a panel under the pointer.
        overInterfaceFrame_ = world_.time().frameCount;
        overInterfaceAt_ = at;
        overInterface_ = got && hit.interface;
    }
    lastPressName_.assign(lastPress_.object ? lastPress_.object->name() : std::string_view());
    p.target = Handle<GameObject>(lastPress_.object);
    GameObject* target = p.target.get();
    if (!target) return;

    const PointerEvent ev = makeEvent(p, id, at);
    send(target, [&](Component& c) { c.onPointerDown(ev); });
    // The target is looked up again, because onPointerDown may have destroyed it or unloaded the
    // scene. Interface hits get no onMouseDown.
    if (!hit.interface) send(p.target.get(), [](Component& c) { c.onMouseDown(); });
}

void Input::move(int id, glm::vec2 at) {
    if (!accepts(id)) return;
    Pointer& p = pointers_[static_cast<std::size_t>(id)];
    // Updated even with nothing held, so hovering and the wheel use the current position.
    p.position = at;
    if (!p.held) return;
    GameObject* target = p.target.get();
    if (!target) {
        p.lastEventPosition = at;
        return;
    }
    const PointerEvent ev = makeEvent(p, id, at);
    p.lastEventPosition = at;
    // Measured from the press position, so many small moves add up to a drag. Once begun, a drag
    // goes on even if the pointer returns to where it started.
    if (!p.dragging && glm::length(at - p.pressPosition) > kDragThreshold) {
        p.dragging = true;
        send(target, [&](Component& c) { c.onBeginDrag(ev); });
    }
    // The move that starts a drag sends onBeginDrag and then onDrag with the same event. Both the
    // flag and the target are read again, as the first handler may have ended the press.
    if (p.dragging) send(p.target.get(), [&](Component& c) { c.onDrag(ev); });
}

void Input::release(int id, glm::vec2 at, bool mayClick) {
    if (!accepts(id)) return;
    Pointer& p = pointers_[static_cast<std::size_t>(id)];
    if (!p.held) {
        p.position = at;
        return;
    }
    // The drag catches up with where the pointer was let go.
    if (at != p.lastEventPosition) move(id, at);
    p.held = false;
    p.up = true;
    p.position = at;
    if (primary_ == id) primary_ = -1;

    GameObject* target = p.target.get();
    const bool dragged = p.dragging;
    p.dragging = false;
    if (!target) return;
    const PointerEvent ev = makeEvent(p, id, at);
    // The press is cleared from the pointer before handlers run, so they see it as finished; the
    // local handle tells whether the object survives each call.
    Handle<GameObject> pressed = p.target;
    p.target = Handle<GameObject>();
    send(target, [&](Component& c) { c.onPointerUp(ev); });
    if (!dragged && pressed && mayClick) {
        PointerHit hit;
        // A click needs the released pointer to meet the same object that was pressed, with
        // nothing in front of it. Sliding off a button before letting go gives only the
        // pointer-up.
        if (hitTest(at, hit) && hit.object == pressed.get())
            send(pressed.get(), [&](Component& c) { c.onPointerClick(ev); });
    }
    if (dragged && pressed) send(pressed.get(), [&](Component& c) { c.onEndDrag(ev); });
}

// ---------------------------------------------------------------- queries

namespace {
bool validId(int id) {
    return id >= 0 && id < Input::kMaxPointers;
}
}  // namespace

bool Input::pointerDown(int id) const {
    return validId(id) && pointers_[static_cast<std::size_t>(id)].down;
}
bool Input::pointerHeld(int id) const {
    return validId(id) && pointers_[static_cast<std::size_t>(id)].held;
}
bool Input::pointerUp(int id) const {
    return validId(id) && pointers_[static_cast<std::size_t>(id)].up;
}
glm::vec2 Input::pointerPosition(int id) const {
    return validId(id) ? pointers_[static_cast<std::size_t>(id)].position : glm::vec2(0.0f);
}
GameObject* Input::pressedObject(int id) const {
    return validId(id) ? pointers_[static_cast<std::size_t>(id)].target.get() : nullptr;
}
bool Input::dragging(int id) const {
    return validId(id) && pointers_[static_cast<std::size_t>(id)].dragging;
}

int Input::touchCount() const {
    int n = 0;
    for (const auto& p : pointers_) n += p.held ? 1 : 0;
    return n;
}

// The stored object pointer may be stale, so it is replaced by what the handle still finds.
PointerHit Input::lastPress() const {
    PointerHit hit = lastPress_;
    hit.object = lastPressObject_.get();
    return hit;
}

// The returned pointer is good only until another key is added, which may move the vector's
// storage.
Input::KeyState* Input::keyState(int key, bool create) {
    for (auto& k : keys_)
        if (k.key == key) return &k;
    if (!create) return nullptr;
    keys_.push_back({key, false, false, false});
    return &keys_.back();
}

const Input::KeyState* Input::findKey(int key) const {
    for (const auto& k : keys_)
        if (k.key == key) return &k;
    return nullptr;
}

bool Input::keyDown(int key) const {
    const KeyState* k = findKey(key);
    return k && k->down;
}
bool Input::keyHeld(int key) const {
    const KeyState* k = findKey(key);
    return k && k->held;
}
bool Input::keyUp(int key) const {
    const KeyState* k = findKey(key);
    return k && k->up;
}
bool Input::keyDown(std::string_view name) const {
    const int k = key::fromName(name);
    // Asking for Escape by name also answers for the AcBack key; asking by key code does not.
    if (k == key::Escape) return backPressed();
    return k >= 0 && keyDown(k);
}

bool Input::backPressed() const {
    return keyDown(key::Escape) || keyDown(key::AcBack);
}

// ---------------------------------------------------------------- hit testing

void Input::addHitTester(PointerHitTester* tester) {
    if (!tester || std::find(testers_.begin(), testers_.end(), tester) != testers_.end()) return;
    // Lower priorities are asked first, and equal ones in the order they were added: with 0 and 10
    // present, another 0 goes between them. Testers are not owned, so each must be removed before
    // it is destroyed.
    auto it = std::upper_bound(
        testers_.begin(), testers_.end(), tester,
        [](PointerHitTester* a, PointerHitTester* b) { return a->hitPriority() < b->hitPriority(); });
    testers_.insert(it, tester);
}

void Input::removeHitTester(PointerHitTester* tester) {
    testers_.erase(std::remove(testers_.begin(), testers_.end(), tester), testers_.end());
}

void Input::ensureTesters() {
    // Not in the constructor: the interface's state may ask for this service
    // while it is being made.
    if (interfaceTester_) return;
    // Set before the loop, so that a tester which asks this Input for a hit test while being made
    // does not start the collection again.
    interfaceTester_ = true;
    for (const PointerLayer& layer : pointerLayers())
        if (layer.tester) addHitTester(&layer.tester(world_));
}

bool Input::hitTest(glm::vec2 screen, PointerHit& hit) {
    ensureTesters();
    // Index loop: a tester may register another while it runs.
    for (std::size_t i = 0; i < testers_.size(); ++i) {
        PointerHit h;
        // The first tester that names an object wins and later ones are not asked. hit is written
        // only then, so on a miss the caller's value is unchanged.
        if (testers_[i]->hitTest(world_, screen, h) && h.object) {
            hit = h;
            return true;
        }
    }
    return false;
}

bool Input::isPointerOverInterface(int id) {
    if (!validId(id)) return false;
    const glm::vec2 at = pointers_[static_cast<std::size_t>(id)].position;
    const long long frame = world_.time().frameCount;
    // For pointer 0 the answer is kept per frame and exact position, which also spares repeated
    // hit tests. A move within the frame makes the position differ and the test run again.
    if (id == 0 && overInterfaceFrame_ == frame && overInterfaceAt_ == at) return overInterface_;
    PointerHit hit;
    const bool over = hitTest(at, hit) && hit.interface;
    if (id == 0) {
        overInterfaceFrame_ = frame;
        overInterfaceAt_ = at;
        overInterface_ = over;
    }
    return over;
}

}  // namespace pw
