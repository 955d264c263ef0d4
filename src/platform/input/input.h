#pragma once
// Pointer and keys as the game reads them, and the dispatch of presses, clicks
// and drags to the object under the pointer.
//
// Raw events are queued by the window loop (the mouse is the finger, Esc the
// back key) and by the automation driver, and applied at the next frame's Input
// phase, before anything else of that frame runs. Within one frame the queue is
// applied up to a second press: a press and its release queued together still
// read as a press in that frame, but two taps never merge into one frame.
//
// Dispatch, to the components of the object the press went to: onPointerDown
// (and onMouseDown when it was a collider, not the interface); past a 10 px
// move onBeginDrag and onDrag per move; on release onPointerUp, then
// onPointerClick when no drag began and the pointer is still over that object,
// or onEndDrag after a drag.
//
//   auto& in = world.service<pw::Input>();
//   if (in.pointerDown()) { ... in.pointerPosition() ... }
//   if (in.backPressed()) { ... }
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/keys.h"
#include "platform/input/pointer_hit.h"
#include "platform/scene/events.h"
#include "platform/scene/handle.h"
#include "platform/scene/world.h"

namespace pw {

struct InputEvent {
    // PointerCancel ends a press without a click (its release was lost).
    enum class Type : unsigned char {
        PointerDown,
        PointerMove,
        PointerUp,
        PointerCancel,
        KeyDown,
        KeyUp,
        Scroll
    };
    Type type = Type::PointerMove;
    int pointerId = 0;
    glm::vec2 position{0.0f};
    int key = 0;
};

// A layer that stands between the pointer and the world (the interface). It
// hooks in at static initialisation, so input needs to know none of them: its
// tester is registered on every world's input, and it may take the wheel first.
struct PointerLayer {
    PointerHitTester& (*tester)(World&) = nullptr;
    bool (*wheel)(World&, glm::vec2 at, glm::vec2 notches) = nullptr;  // true: the layer used it
};
void registerPointerLayer(const PointerLayer& layer);

class Input : public Service {
public:
    static constexpr int kMaxPointers = 10;
    // Pixels the pointer must travel from the press before a drag begins.
    static constexpr float kDragThreshold = 10.0f;

    explicit Input(World& world);

    // --- raw events (window loop, automation driver); applied at the next frame
    void queuePointerDown(glm::vec2 screen, int pointerId = 0);
    void queuePointerMove(glm::vec2 screen, int pointerId = 0);
    void queuePointerUp(glm::vec2 screen, int pointerId = 0);
    void queueKeyDown(int key);
    void queueKeyUp(int key);
    // The mouse wheel: steps right / up are positive.
    void queueScroll(glm::vec2 steps);
    // By key name ("back", "escape", "space", "a", "f11"...); false for an unknown name.
    bool queueKey(std::string_view name, bool down);
    void queue(const InputEvent& event);
    bool hasQueuedEvents() const { return !queue_.empty(); }
    // Lets go of every held pointer and key at the next frame (the window lost
    // focus, so their releases will never come); a press ended so clicks nothing.
    void queueReleaseAll();

    // --- what the game reads during a frame (pointer 0 is the mouse / first finger)
    bool pointerDown(int pointerId = 0) const;  // went down this frame
    bool pointerHeld(int pointerId = 0) const;
    bool pointerUp(int pointerId = 0) const;  // went up this frame
    // Screen pixels, origin top left; the last place the pointer was seen.
    glm::vec2 pointerPosition(int pointerId = 0) const;
    bool keyDown(int key) const;
    bool keyHeld(int key) const;
    bool keyUp(int key) const;
    bool keyDown(std::string_view name) const;
    // The back key (Esc on the desktop) went down this frame.
    bool backPressed() const;
    // Any key or any pointer went down this frame.
    bool anyDown() const { return anyDown_; }
    // Wheel steps this frame that no scroll view under the pointer took.
    glm::vec2 scrollDelta() const { return scroll_; }
    // Pointers held now.
    int touchCount() const;
    // With multi-touch off only the first pointer pressed counts; others are
    // ignored until it is released.
    bool multiTouchEnabled() const { return multiTouch_; }
    void setMultiTouchEnabled(bool on) { multiTouch_ = on; }

    // --- dispatch
    // Testers are asked in priority order (lower first); the first hit wins.
    // The pointer layers' testers (the interface's) are registered by the input
    // service itself, the colliders' by physics. A tester must stay alive while
    // registered.
    void addHitTester(PointerHitTester* tester);
    void removeHitTester(PointerHitTester* tester);
    // What lies under a screen point, asking every tester.
    bool hitTest(glm::vec2 screen, PointerHit& hit);
    // The interface lies under the pointer now; in the frame of a press, what the
    // press met (a panel its handler opens does not count until the next frame).
    bool isPointerOverInterface(int pointerId = 0);
    // What took the most recent press, kept until the next press; object null
    // when nothing took it, or it is gone since.
    PointerHit lastPress() const;
    // Something took the most recent press (lastPressName() names it, even once it is destroyed).
    bool lastPressTaken() const { return lastPressTaken_; }
    const std::string& lastPressName() const { return lastPressName_; }
    // The object the pointer's current press went to (null when up or destroyed).
    GameObject* pressedObject(int pointerId = 0) const;
    bool dragging(int pointerId = 0) const;

    void onPhase(World& world, Phase phase) override;
    void onSceneUnloading(World& world) override;

private:
    struct Pointer {
        bool held = false;
        bool down = false;  // this frame
        bool up = false;    // this frame
        bool dragging = false;
        glm::vec2 position{0.0f};
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastEventPosition{0.0f};
        Handle<GameObject> target;
    };
    struct KeyState {
        int key = 0;
        bool held = false;
        bool down = false;
        bool up = false;
    };

    void ensureTesters();
    void beginFrame();
    void apply(const InputEvent& e);
    void press(int id, glm::vec2 at);
    void move(int id, glm::vec2 at);
    void release(int id, glm::vec2 at, bool mayClick);
    bool accepts(int id) const;
    KeyState* keyState(int key, bool create);
    const KeyState* findKey(int key) const;
    PointerEvent makeEvent(const Pointer& p, int id, glm::vec2 at) const;
    template <class Fn>
    void send(GameObject* target, Fn&& fn);

    World& world_;
    std::vector<InputEvent> queue_;
    std::vector<PointerHitTester*> testers_;
    std::vector<Component*> sendBuffer_;
    std::array<Pointer, kMaxPointers> pointers_{};
    std::vector<KeyState> keys_;
    bool anyDown_ = false;
    glm::vec2 scroll_{0.0f};
    bool multiTouch_ = true;
    bool interfaceTester_ = false;
    int primary_ = -1;  // the pointer that counts while multi-touch is off
    PointerHit lastPress_;
    Handle<GameObject> lastPressObject_;
    std::string lastPressName_;
    bool lastPressTaken_ = false;
    long long overInterfaceFrame_ = -1;
    glm::vec2 overInterfaceAt_{0.0f};
    bool overInterface_ = false;
};

}  // namespace pw
