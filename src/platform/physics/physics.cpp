/*
 * Answers ray casts against the registered colliders and runs the fixed step for particles and
 * triggers. In a step, the shapes are first copied for the emitters' short rays, the emitters are
 * simulated, and then a sweep finds the touching pairs and compares them with those of the step
 * before. The differences become enter and exit calls. Handlers run in both halves and may change
 * nearly anything, so lists are settled before they are called, and handles are checked again
 * between calls.
 */
#include "platform/physics/physics.h"
#include "platform/scene/guard.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/particle_emitter.h"
#include "platform/scene/game_object.h"

namespace pw {

// Input is given the address of a member, so this object must stay where it is for as long as
// Input uses the tester.
Physics::Physics(World& world) : world_(world), tester_(*this) {
    colliders_.reserve(256);
    emitters_.reserve(16);
    entries_.reserve(256);
    touching_.reserve(64);
    nextTouching_.reserve(64);
    entered_.reserve(32);
    exited_.reserve(32);
    sendBuffer_.reserve(16);
    world.service<Input>().addHitTester(&tester_);
}

void Physics::addCollider(Collider* c) {
    // Adding twice has no effect. The order of enabling is kept, and it decides which collider
    // wins when a ray meets two at the same distance.
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}
// Contacts are not ended here: the next updateTriggers no longer finds the pair, and drops it
// without an exit call because one side is off.
void Physics::removeCollider(Collider* c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    // Also from this step's shapes, should a particle's handler switch it off mid-step.
    stepShapes_.erase(std::remove_if(stepShapes_.begin(), stepShapes_.end(),
                                     [c](const Entry& e) { return e.collider == c; }),
                      stepShapes_.end());
}
void Physics::addEmitter(ParticleEmitter* e) {
    if (std::find(emitters_.begin(), emitters_.end(), e) == emitters_.end()) emitters_.push_back(e);
}
void Physics::removeEmitter(ParticleEmitter* e) {
    emitters_.erase(std::remove(emitters_.begin(), emitters_.end(), e), emitters_.end());
}

// ---------------------------------------------------------------- ray casts

namespace {
bool onMask(int layer, int mask) {
    // The range test comes first because shifting by a negative count or by 32 and more is
    // undefined. Layer 3 is on mask 8, as 1 << 3 is 8; mask -1 has all 32 bits set.
    return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
}
}  // namespace

bool Physics::raycast(const Ray& rayIn, RaycastHit& hit, float maxDistance, int layerMask,
                      bool hitTriggers) const {
    const float len = glm::length(rayIn.direction);
    // Written as negated comparisons so that NaN is refused too. An infinite maxDistance passes.
    if (!(len > 1e-12f) || !(maxDistance >= 0.0f)) return false;
    Ray ray{rayIn.origin, rayIn.direction / len};
    bool found = false;
    float best = maxDistance;
    for (Collider* c : colliders_) {
        if (!onMask(c->layer(), layerMask) || (!hitTriggers && c->isTrigger)) continue;
        float t;
        // best shrinks with each hit, so later shapes have to be nearer. The test of found lets a
        // first hit at exactly maxDistance count, and the strict t < best keeps the earlier
        // collider on a tie. On a miss, hit is left as it was.
        if (pw::raycast(c->worldShape(), ray, best, t) && (!found || t < best)) {
            found = true;
            best = t;
            hit.collider = c;
        }
    }
    if (!found) return false;
    hit.object = &hit.collider->gameObject();
    hit.distance = best;
    hit.point = ray.origin + ray.direction * best;
    hit.layer = hit.collider->layer();
    return true;
}

namespace {
// The slab test against an axis-aligned box: can the ray reach it within maxDistance?
bool rayMeetsBounds(const Ray& ray, const Bounds& b, float maxDistance) {
    // t0 to t1 is the part of the ray inside all slabs so far. From the origin along +x, a box
    // with x from 2 to 3 around the axis narrows 0..5 to 2..3 and is met; with maxDistance 1, t0 =
    // 2 passes t1 = 1 and it is not. A ray starting inside keeps t0 = 0 and passes.
    float t0 = 0.0f, t1 = maxDistance;
    for (int i = 0; i < 3; ++i) {
        const float d = ray.direction[i], o = ray.origin[i];
        // Parallel to this slab: dividing would blow up, and the ray is between the two planes all
        // along or never.
        if (std::abs(d) < 1e-12f) {
            if (o < b.min[i] || o > b.max[i]) return false;
            continue;
        }
        float near = (b.min[i] - o) / d, far = (b.max[i] - o) / d;
        if (near > far) std::swap(near, far);
        t0 = std::max(t0, near);
        t1 = std::min(t1, far);
        if (t0 > t1) return false;
    }
    return true;
}
}  // namespace

// Unlike raycast, this does not normalise: the direction must already be unit length. Shapes and
// trigger flags come from the step's copy, while the layer is read from the collider itself.
bool Physics::raycastStep(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                          bool hitTriggers) const {
    bool found = false;
    float best = maxDistance;
    for (const Entry& e : stepShapes_) {
        if (!onMask(e.collider->layer(), layerMask) || (!hitTriggers && e.trigger)) continue;
        // The cheap box test comes before the exact one, and uses best so that shapes behind a hit
        // already found drop out early.
        if (!rayMeetsBounds(ray, e.bounds, best)) continue;
        float t;
        if (pw::raycast(e.shape, ray, best, t) && (!found || t < best)) {
            found = true;
            best = t;
            hit.collider = e.collider;
        }
    }
    if (!found) return false;
    hit.object = &hit.collider->gameObject();
    hit.distance = best;
    hit.point = ray.origin + ray.direction * best;
    hit.layer = hit.collider->layer();
    return true;
}

bool Physics::raycast(const Camera& camera, glm::vec2 screenPoint, RaycastHit& hit, float maxDistance,
                      int layerMask) const {
    // hitTriggers is left at its default, so casts through a camera hit triggers as well.
    return raycast(camera.screenPointToRay(screenPoint), hit, maxDistance, layerMask);
}

bool Physics::raycastFromMainCamera(glm::vec2 screenPoint, RaycastHit& hit, float maxDistance,
                                    int layerMask) const {
    const auto* cameras = world_.findService<CameraRegistry>();
    const Camera* cam = cameras ? cameras->main() : nullptr;
    return cam && raycast(*cam, screenPoint, hit, maxDistance, layerMask);
}

bool Physics::PressTester::hitTest(World& world, glm::vec2 p, PointerHit& hit) {
    const auto* cameras = world.findService<CameraRegistry>();
    const Camera* cam = cameras ? cameras->main() : nullptr;
    if (!cam) return false;
    const glm::vec4 rect = cam->pixelRect(world.screenSize);
    // Outside the camera's rectangle there is nothing to press; points on its edge still count.
    if (p.x < rect.x || p.y < rect.y || p.x > rect.x + rect.z || p.y > rect.y + rect.w) return false;
    RaycastHit h;
    // The camera's far plane and culling mask limit the press, so layers outside that mask cannot
    // be hit.
    if (!physics_.raycast(*cam, p, h, cam->farClip, cam->cullingMask)) return false;
    hit.object = h.object;
    hit.point = h.point;
    hit.layer = h.layer;
    hit.interface = false;
    return true;
}

// ---------------------------------------------------------------- the step

void Physics::onPhase(World& world, Phase phase) {
    if (phase == Phase::Physics) stepContacts(static_cast<float>(world.time().fixedDeltaTime));
}

void Physics::stepContacts(float dt) {
    // Index loop over a count taken now: an emitter enabled by a hit waits a step.
    const std::size_t n = emitters_.size();
    if (n > 0) {
        stepShapes_.clear();
        for (Collider* c : colliders_) {
            // Here body is just the object and moves is false: raycastStep reads neither, so the
            // walk up the parents is saved.
            Entry e{c, c->worldShape(), {}, &c->gameObject(), c->isTrigger, false};
            e.bounds = e.shape.bounds();
            stepShapes_.push_back(e);
        }
        // The list can shrink when a handler disables an emitter, hence the second test against
        // its current size.
        for (std::size_t i = 0; i < n && i < emitters_.size(); ++i) emitters_[i]->simulate(dt, *this);
        stepShapes_.clear();  // handlers may have switched colliders off or destroyed them
    }
    updateTriggers();
}

std::uint64_t Physics::pairKey(const Collider& a, const Collider& b) {
    const std::uint64_t lo = std::min(a.id(), b.id()), hi = std::max(a.id(), b.id());
    // The same key whichever collider comes first: ids 3 and 7 give (7 << 32) | 3 both ways. Keys
    // are unique as long as ids fit in 32 bits.
    return (hi << 32) | lo;
}

// A binary search, so touching_ must be sorted by key. During the sweep it still holds the
// previous step's contacts.
bool Physics::wasTouching(std::uint64_t key) const {
    auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                               [](const Contact& c, std::uint64_t k) { return c.key < k; });
    return it != touching_.end() && it->key == key;
}

namespace {
// The body a collider belongs to: the highest object above it (or itself) that
// carries a collider. A cat with its petting boxes and bubble patches is one body.
GameObject* bodyOf(GameObject* object) {
    GameObject* body = object;
    // The walk goes on to the root and does not stop at a parent without a collider: for collider,
    // plain object, collider from the top down, the lowest one's body is the topmost.
    for (GameObject* g = object->parent(); g; g = g->parent())
        if (g->getComponent<Collider>()) body = g;
    return body;
}

}  // namespace

void Physics::updateTriggers() {
    entries_.clear();
    // Without a trigger and with no contact to end there is nothing to report:
    // only keep track of which colliders move.
    const bool sweep = !touching_.empty() || std::any_of(colliders_.begin(), colliders_.end(),
                                                         [](const Collider* c) { return c->isTrigger; });
    for (Collider* c : colliders_) {
        const Transform& t = c->transform();
        const glm::mat4& pose = t.localToWorld();
        // A matrix not worked out again since the last step is the pose read then.
        if (t.worldVersion() != c->poseVersion_) {
            c->poseVersion_ = t.worldVersion();
            // The all-zero matrix marks a collider whose pose was not read yet. Its first pose is
            // recorded without counting as a move.
            if (c->lastPose_ == glm::mat4(0.0f)) {
                c->lastPose_ = pose;
            } else if (pose != c->lastPose_) {
                // Nothing in this sweep sets the flag back, so a collider that has moved once is
                // tested exactly from then on, even while it rests.
                c->moves_ = true;
                c->lastPose_ = pose;
            }
        }
        // Placed after the pose tracking so that moves made while no trigger exists still count
        // once one appears.
        if (!sweep) continue;
        Entry e{c, c->shapeFor(pose), {}, bodyOf(&c->gameObject()), c->isTrigger, c->moves_};
        e.bounds = e.shape.bounds();
        entries_.push_back(e);
    }
    if (!sweep) return;
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.bounds.min.x < b.bounds.min.x; });

    nextTouching_.clear();
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Entry& a = entries_[i];
        // Sorted by left edge, so the first entry starting beyond a's right edge ends the search.
        // With a from 0 to 2 and others starting at 1, 2 and 3, the first two are tested and the
        // third stops the loop.
        for (std::size_t j = i + 1; j < n && entries_[j].bounds.min.x <= a.bounds.max.x; ++j) {
            const Entry& b = entries_[j];
            if (!(a.trigger || b.trigger) || a.body == b.body) continue;
            const std::uint64_t key = pairKey(*a.collider, *b.collider);
            // Two colliders that never moved keep last step's answer, so they cannot begin a
            // contact.
            const bool touching = (a.moves || b.moves)
                                      ? a.bounds.overlaps(b.bounds) && overlaps(a.shape, b.shape)
                                      : wasTouching(key);
            if (!touching) continue;
            // The older collider hears first, whatever the sweep order.
            Collider* first = a.collider->id() < b.collider->id() ? a.collider : b.collider;
            Collider* second = first == a.collider ? b.collider : a.collider;
            nextTouching_.push_back({key, Handle<Collider>(first), Handle<Collider>(second)});
        }
    }
    // Both the merge below and wasTouching in the next step rely on this order.
    std::sort(nextTouching_.begin(), nextTouching_.end(),
              [](const Contact& x, const Contact& y) { return x.key < y.key; });

    entered_.clear();
    exited_.clear();
    // Walks both sorted lists together. Old keys 3, 5 and new keys 5, 8: 3 exits, 5 is in both and
    // stays silent, 8 enters.
    std::size_t i = 0, j = 0;
    while (i < touching_.size() || j < nextTouching_.size()) {
        if (j == nextTouching_.size() || (i < touching_.size() && touching_[i].key < nextTouching_[j].key)) {
            exited_.push_back(touching_[i++]);
        } else if (i == touching_.size() || nextTouching_[j].key < touching_[i].key) {
            entered_.push_back(nextTouching_[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    touching_.swap(nextTouching_);

    // Reported after the sweep: handlers may move, switch off or destroy colliders.
    // Both sides of a contact hear it, even when the first one's handler switches
    // its collider off (a shot that removes itself still hurts the enemy).
    auto enabled = [](const Contact& c) {
        return c.a && c.b && c.a->isActiveAndEnabled() && c.b->isActiveAndEnabled();
    };
    for (const Contact& c : exited_) {
        // A pair that ends because one side was switched off or destroyed ends quietly.
        if (!enabled(c)) continue;
        dispatchTrigger(false, *c.a.get(), *c.b.get());
        if (c.a && c.b) dispatchTrigger(false, *c.b.get(), *c.a.get());
    }
    for (const Contact& c : entered_) {
        if (!enabled(c)) continue;
        dispatchTrigger(true, *c.a.get(), *c.b.get());
        if (c.a && c.b) dispatchTrigger(true, *c.b.get(), *c.a.get());
    }
    entered_.clear();
    exited_.clear();
}

void Physics::dispatchTrigger(bool enter, Collider& self, Collider& other) {
    GameObject& target = self.gameObject();
    Handle<GameObject> alive(&target);
    Handle<Collider> otherAlive(&other);
    // The buffer is used as a stack: this call owns base to end and cuts back to base when done.
    // Entries are reached by index because growth may move the storage.
    const std::size_t base = sendBuffer_.size();
    for (const auto& c : target.components()) sendBuffer_.push_back(c.get());
    const std::size_t end = sendBuffer_.size();
    for (std::size_t i = base; i < end; ++i) {
        if (!alive || !otherAlive) break;
        // This pointer may dangle after an earlier handler removed the component, so it is only
        // compared until it is found among the object's current components.
        Component* c = sendBuffer_[i];
        bool present = false;
        for (const auto& own : target.components())
            if (own.get() == c) present = true;
        if (!present || !c->isActiveAndEnabled()) continue;
        if (enter)
            guarded(*c, "onTriggerEnter", [&] { c->onTriggerEnter(other); });
        else
            guarded(*c, "onTriggerExit", [&] { c->onTriggerExit(other); });
    }
    sendBuffer_.resize(base);
}

}  // namespace pw
