#pragma once
// The physics of the world: ray casts against colliders, trigger contacts and
// particles, advanced once per fixed step (after the components' fixedUpdate,
// so drags that follow the pointer have moved their objects).
//
// Triggers: each step, a pair of colliders where at least one is a trigger and
// at least one moves (its pose changed since it joined physics) reports
// onTriggerEnter to the components of both objects when it starts to overlap
// and onTriggerExit when it stops. Colliders under the highest object that
// carries a collider (a cat with its petting boxes and bubble patches) are one
// body and never report each other, however its parts move. Colliders that
// never move never report each other either, so switching a collider off and
// on again over a still one stays quiet.
//
// Presses: physics registers a PointerHitTester (priority 100) that casts a ray
// from the main camera through the pointer and reports the nearest collider.
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/input/pointer_hit.h"
#include "platform/physics/shapes.h"
#include "platform/scene/camera.h"
#include "platform/scene/handle.h"
#include "platform/scene/world.h"

namespace pw {

class Collider;
class ParticleEmitter;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
    int layer = 0;
};

constexpr int kAllLayers = -1;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class Physics : public Service {
public:
    explicit Physics(World& world);

    // The nearest enabled collider the ray meets within maxDistance on a layer of
    // the mask (bit n = layer n). The direction need not be unit length.
    bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, int layerMask = kAllLayers,
                 bool hitTriggers = true) const;
    // The same through a screen point (pixels, origin top left) of a camera.
    bool raycast(const Camera& camera, glm::vec2 screenPoint, RaycastHit& hit, float maxDistance = kInfinity,
                 int layerMask = kAllLayers) const;
    // Through the main camera; false when there is none.
    bool raycastFromMainCamera(glm::vec2 screenPoint, RaycastHit& hit, float maxDistance = kInfinity,
                               int layerMask = kAllLayers) const;

    // Every enabled collider, in the order they were enabled.
    const std::vector<Collider*>& colliders() const { return colliders_; }
    const std::vector<ParticleEmitter*>& emitters() const { return emitters_; }

    void onPhase(World& world, Phase phase) override;

    // Registration (colliders and emitters call these as they are enabled and disabled).
    void addCollider(Collider* c);
    void removeCollider(Collider* c);
    void addEmitter(ParticleEmitter* e);
    void removeEmitter(ParticleEmitter* e);

    // One fixed step of triggers and particles (the Physics phase runs it).
    void stepContacts(float dt);
    // A ray cast against the shapes as they stood at the start of this fixed
    // step (particles cast many short rays; the poses do not change meanwhile).
    bool raycastStep(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                     bool hitTriggers) const;

private:
    class PressTester : public PointerHitTester {
    public:
        explicit PressTester(Physics& physics) : physics_(physics) {}
        int hitPriority() const override { return 100; }
        bool hitTest(World& world, glm::vec2 screenPoint, PointerHit& hit) override;

    private:
        Physics& physics_;
    };
    struct Entry {
        Collider* collider;
        Shape shape;
        Bounds bounds;
        GameObject* body;
        bool trigger;
        bool moves;
    };
    struct Contact {
        std::uint64_t key;
        Handle<Collider> a, b;
    };
    static std::uint64_t pairKey(const Collider& a, const Collider& b);
    bool wasTouching(std::uint64_t key) const;
    void updateTriggers();
    void dispatchTrigger(bool enter, Collider& self, Collider& other);

    World& world_;
    PressTester tester_;
    std::vector<Collider*> colliders_;
    std::vector<ParticleEmitter*> emitters_;
    std::vector<Entry> entries_;
    std::vector<Entry> stepShapes_;
    std::vector<Contact> touching_;  // sorted by key
    std::vector<Contact> nextTouching_;
    std::vector<Contact> entered_;
    std::vector<Contact> exited_;
    std::vector<Component*> sendBuffer_;
};

}  // namespace pw
