#pragma once
// The base of everything attached to a game object. The world calls the hooks:
// awake when the object is first active, onEnable / onDisable as it becomes
// active and enabled or stops being so, start before the first update, update
// once per frame, onDestroy when it goes.
#include <string>
#include <string_view>

#include "platform/scene/events.h"
#include "platform/scene/handle.h"

namespace pw {

class GameObject;
class Transform;
class World;
class TypeInfo;
class Collider;
struct Value;

class Component : public Object {
public:
    static constexpr const char* kTypeName = "Component";
    virtual const TypeInfo& typeInfo() const;
    const std::string& typeName() const;

    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    GameObject* owner() const { return owner_; }
    // Inline (with GameObject): game code and the engine ask for these all the time.
    inline Transform& transform() const;
    inline World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on an object active in the hierarchy, and attached to the world.
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* getComponent() const;

    // A delayed call of one of this component's methods by name (never cancelled;
    // dropped when this component goes).
    void invoke(std::string_view method, double delaySeconds);

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    // Once per fixed physics step, before triggers and particles (drags that follow the pointer).
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Input on the object that carries this component (interface first, then colliders).
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
    // A press on this object's collider in the 3D view.
    virtual void onMouseDown() {}
    // The app goes to the background (true) or comes back (false).
    virtual void onApplicationPause(bool /*paused*/) {}
    // The app is quitting: flush what must be saved.
    virtual void onApplicationQuit() {}
    // Contacts reported by physics.
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onParticleCollision(GameObject& /*source*/) {}

private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;
    bool awakened_ = false;
    bool started_ = false;
    bool registered_ = false;
    bool pendingDestroy_ = false;
    // live_ && started_ && !pendingDestroy_, kept as one flag: the frame tests
    // it for every updater.
    bool runs_ = false;
    void syncRuns() { runs_ = live_ && started_ && !pendingDestroy_; }
};

}  // namespace pw

// getComponent<T> is defined with GameObject; every user of a component gets it.
#include "platform/scene/game_object.h"
