/*
 * Simulates a spray of particles and tells the objects they strike. Enabling the emitter seeds its
 * generator and registers it with Physics, whose fixed step then calls simulate. That adds the
 * particles now due, moves the list and drops those that aged out or hit something. Objects hit
 * are gathered as handles and told once the list is settled. The rays go through
 * Physics::raycastStep, so the step's shapes must be collected first.
 */
#include "platform/physics/particle_emitter.h"
#include "platform/scene/guard.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace pw {

PW_REFLECT(ParticleEmitter) {
    r.field("playOnEnable", &ParticleEmitter::playOnEnable);
    r.field("looping", &ParticleEmitter::looping);
    r.field("duration", &ParticleEmitter::duration);
    r.field("rate", &ParticleEmitter::rate);
    r.field("burst", &ParticleEmitter::burst);
    r.field("maxParticles", &ParticleEmitter::maxParticles);
    r.field("speed", &ParticleEmitter::speed);
    r.field("spread", &ParticleEmitter::spread);
    r.field("gravity", &ParticleEmitter::gravity);
    r.field("lifetime", &ParticleEmitter::lifetime);
    r.field("size", &ParticleEmitter::size);
    r.field("color", &ParticleEmitter::color);
    r.field("collides", &ParticleEmitter::collides);
    r.field("collidesWith", &ParticleEmitter::collidesWith);
    r.field("collideWithTriggers", &ParticleEmitter::collideWithTriggers);
    r.field("seed", &ParticleEmitter::seed);
    r.readonly("particleCount", &ParticleEmitter::particleCount);
    r.readonly("isEmitting", &ParticleEmitter::isEmitting);
    r.method("Play", &ParticleEmitter::Play);
    r.method("Stop", &ParticleEmitter::Stop);
    r.method("Clear", &ParticleEmitter::Clear);
    r.method("Emit", &ParticleEmitter::Emit);
}

namespace {
std::uint32_t g_seedCounter = 0x9e3779b9u;
constexpr float kGravity = 9.81f;
}  // namespace

void ParticleEmitter::onEnable() {
    // Its own generator: drawing particles must not shift the game's random sequence.
    if (state_ == 0) {
        // Moves on at an emitter's first enabling, even when it has its own seed. state_ survives
        // a disable, so enabling again continues the sequence instead of restarting it.
        g_seedCounter = g_seedCounter * 1664525u + 1013904223u;
        state_ = seed ? seed : g_seedCounter;
        // Xorshift never leaves zero: from there every draw would be 0.
        if (state_ == 0) state_ = 1;
    }
    particles_.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
    hitThisStep_.reserve(8);
    world().service<Physics>().addEmitter(this);
    if (playOnEnable) Play();
}

void ParticleEmitter::onDisable() {
    if (Physics* p = world().findService<Physics>()) p->removeEmitter(this);
    emitting_ = false;
    particles_.clear();
}

void ParticleEmitter::Play() {
    emitting_ = true;
    elapsed_ = 0.0f;
    emitDebt_ = 0.0f;
    Emit(burst);
}

void ParticleEmitter::Stop() {
    emitting_ = false;
}
void ParticleEmitter::Clear() {
    particles_.clear();
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i) spawn();
}

float ParticleEmitter::nextRandom() {
    // xorshift32: small, fast and good enough for spray.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and cannot round up to 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEmitter::spawn() {
    if (!owner() || static_cast<int>(particles_.size()) >= maxParticles) return;
    const Transform& t = transform();
    // A direction in the cone around forward, evenly over the cap.
    const float cosMax = std::cos(glm::radians(std::clamp(spread, 0.0f, 180.0f)));
    // Equal steps in z cover equal areas of a sphere, so a uniform z between cosMax and 1 does not
    // crowd the axis. A spread of 0 gives z = 1, straight ahead; 90 gives a half sphere.
    const float z = 1.0f - nextRandom() * (1.0f - cosMax);
    const float phi = nextRandom() * 6.2831853f;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const glm::vec3 local(r * std::cos(phi), r * std::sin(phi), z);
    Particle p;
    p.position = t.position();
    p.velocity = t.rotation() * local * speed;
    p.lifetime = lifetime;
    particles_.push_back(p);
}

void ParticleEmitter::simulate(float dt, Physics& physics) {
    if (!isActiveAndEnabled()) return;
    if (emitting_) {
        elapsed_ += dt;
        emitDebt_ += std::max(0.0f, rate) * dt;
        // Whole particles are paid from the debt and the fraction is carried over: rate 10 with dt
        // 0.02 adds 0.2 a step, about one particle every fifth step. The debt is paid even when
        // spawn refuses at maxParticles, so no backlog bursts out later.
        while (emitDebt_ >= 1.0f) {
            emitDebt_ -= 1.0f;
            spawn();
        }
        if (!looping && elapsed_ >= duration) emitting_ = false;
    }

    hitThisStep_.clear();
    const glm::vec3 g(0.0f, -kGravity * gravity, 0.0f);
    // Survivors are packed towards the front in their old order; kept never passes i, so no unread
    // particle is overwritten.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += g * dt;
        const glm::vec3 step = p.velocity * dt;
        const float len = glm::length(step);
        if (collides && len > 0.0f) {
            RaycastHit hit;
            // Dividing by len gives the unit direction raycastStep needs, and len limits the cast
            // to this step's path. A hit on the emitter's own object does not stop the particle.
            if (physics.raycastStep(Ray{p.position, step / len}, hit, len, collidesWith,
                                    collideWithTriggers) &&
                hit.object != owner()) {
                bool known = false;
                for (const auto& h : hitThisStep_) known = known || h.get() == hit.object;
                if (!known) hitThisStep_.emplace_back(hit.object);
                continue;  // the particle ends where it hit
            }
        }
        p.position += step;
        particles_[kept++] = p;
    }
    particles_.resize(kept);

    // Reported after the move: handlers may switch colliders or this emitter off.
    if (hitThisStep_.empty()) return;
    // A handler may even replace the scene and take this emitter with it: check
    // that it is still there before touching any of its members.
    Handle<GameObject> self(owner());
    for (std::size_t i = 0;; ++i) {
        if (!self) return;
        if (i >= hitThisStep_.size()) break;
        // A copy on the stack, which stays usable when a handler destroys the emitter and its
        // list.
        const Handle<GameObject> alive = hitThisStep_[i];
        GameObject* target = alive.get();
        if (!target) continue;
        const std::size_t count = target->components().size();
        // Components added by a handler wait, since count was taken before; the live size is
        // tested too because a handler may remove some.
        for (std::size_t k = 0; k < count && self && alive && k < target->components().size(); ++k) {
            Component* c = target->components()[k].get();
            if (c->isActiveAndEnabled())
                guarded(*c, "onParticleCollision", [&] { c->onParticleCollision(*self.get()); });
        }
    }
    hitThisStep_.clear();
}

}  // namespace pw
