#pragma once
// A particle emitter: points that leave the object along its forward axis
// within a cone, fall with gravity and die of age. Particles that collide stop
// at the first collider they meet on the mask, and that object's components
// hear onParticleCollision(emitter's object) - at most once per emitter and
// object each fixed step, however many particles hit it.
//
// Particles live in world space and advance once per fixed step; the renderer
// reads them through particles().
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {

class Physics;

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleEmitter : public Component {
    PW_COMPONENT(ParticleEmitter)
public:
    bool playOnEnable = true;
    bool looping = true;
    float duration = 5.0f;  // seconds of emission when not looping
    float rate = 10.0f;     // particles per second while emitting
    int burst = 0;          // particles emitted at once when play starts
    int maxParticles = 200;
    float speed = 5.0f;     // units per second at birth
    float spread = 15.0f;   // half-angle of the cone, degrees
    float gravity = 0.0f;   // multiplier of 9.81 units/s^2 downwards
    float lifetime = 2.0f;  // seconds
    float size = 0.1f;      // for drawing
    glm::vec4 color{1.0f};  // for drawing
    bool collides = true;
    int collidesWith = -1;  // layer mask
    bool collideWithTriggers = true;
    std::uint32_t seed = 0;  // 0: a seed of its own, different per emitter

    void Play();
    void Stop();  // no more emission; live particles go on
    void Clear();
    void Emit(int count);
    bool isEmitting() const { return emitting_; }

    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void onEnable() override;
    void onDisable() override;

    // One fixed step (physics calls it).
    void simulate(float dt, Physics& physics);

private:
    float nextRandom();
    void spawn();

    std::vector<Particle> particles_;
    std::vector<Handle<GameObject>> hitThisStep_;
    bool emitting_ = false;
    float emitDebt_ = 0.0f;
    float elapsed_ = 0.0f;
    std::uint32_t state_ = 0;
};

}  // namespace pw
