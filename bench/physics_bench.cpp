// Physics and input per frame: trigger steps, screen ray casts, particles, and
// the heap allocations they make once warm (which should be none).
#include <benchmark/benchmark.h>

#include "alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/particle_emitter.h"
#include "platform/physics/physics.h"
#include "platform/scene/camera.h"
#include "platform/scene/world.h"

namespace {

// Moves back and forth along x, as dragged things and shots do.
class Shuttle : public pw::Component {
    PW_COMPONENT(Shuttle)
public:
    // buildScene sets this to the collider's index, so the movers start at different points of the
    // swing and do not travel in step.
    float phase = 0.0f;
    void fixedUpdate() override {
        phase += 0.05f;
        auto p = transform().localPosition();
        // The sine is a step added to x, not a position. With phase rising 0.05 a call, a full
        // cycle takes about 126 calls and x covers a span of about 2 * 0.2 / 0.05 = 8 units,
        // ending near where it began.
        p.x += std::sin(phase) * 0.2f;
        transform().setLocalPosition(p);
    }
};
PW_REFLECT(Shuttle) {}

// A house-sized scene: a camera and n colliders in a 20 x 10 area, every
// fourth a trigger, every second moving.
void buildScene(pw::World& world, int n) {
    auto* cam = world.createObject("Main Camera");
    cam->tag = "MainCamera";
    cam->addComponent<pw::Camera>();
    cam->transform().setPosition({0, 0, -15});
    for (int i = 0; i < n; ++i) {
        auto* g = world.createObject("c" + std::to_string(i));
        // x runs from -10 to 9, y from -5 to 4 and z from 0 to 2. Past 200 colliders the x and y
        // cells repeat, so 800 puts four in each cell, and numbers i and i + 600 start at the same
        // point.
        g->transform().setPosition({static_cast<float>(i % 20) - 10.0f,
                                    static_cast<float>(i / 20 % 10) - 5.0f, static_cast<float>(i % 3)});
        pw::Collider* c = nullptr;
        // The shape follows the same i % 3 as z, so boxes start at depth 0, spheres at 1 and
        // capsules at 2.
        switch (i % 3) {
            case 0:
                c = g->addComponent<pw::BoxCollider>();
                break;
            case 1:
                c = g->addComponent<pw::SphereCollider>();
                break;
            default:
                c = g->addComponent<pw::CapsuleCollider>();
                break;
        }
        // Multiples of four are even, so every trigger also gets a Shuttle below. Colliders 2, 6,
        // 10 and so on move but are solid, and the odd ones are solid and still.
        c->isTrigger = i % 4 == 0;
        if (i % 2 == 0) g->addComponent<Shuttle>()->phase = static_cast<float>(i);
    }
}

// Call it after the timed loop, since it divides by the iterations done. before must be read right
// ahead of the loop, or warm-up allocations are spread over the result.
void reportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations()));
}

void BM_FixedStepTriggers(benchmark::State& state) {
    pw::World world;
    buildScene(world, static_cast<int>(state.range(0)));
    for (int i = 0; i < 120; ++i) world.step(world.time().fixedDeltaTime);  // warm up
    const long long before = bench::allocationCount();
    // Each pass moves world time on by exactly one fixed step, so the work per pass stays even.
    for (auto _ : state) world.step(world.time().fixedDeltaTime);
    reportAllocations(state, before);
}
BENCHMARK(BM_FixedStepTriggers)->Arg(50)->Arg(200)->Arg(800);

void BM_TapRaycast(benchmark::State& state) {
    pw::World world;
    buildScene(world, static_cast<int>(state.range(0)));
    // One step before timing; the loop itself never steps the world, so the colliders stay where
    // they are for all the rays.
    world.step(world.time().fixedDeltaTime);
    auto& physics = world.service<pw::Physics>();
    float x = 0;
    const long long before = bench::allocationCount();
    for (auto _ : state) {
        pw::RaycastHit hit;
        // x climbs by 37 from 37 to 1924, then returns to 0, so the rays sweep across the screen
        // instead of repeating one hit or miss.
        x = x > 1900 ? 0 : x + 37;
        benchmark::DoNotOptimize(physics.raycastFromMainCamera({x, 540}, hit));
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_TapRaycast)->Arg(50)->Arg(200)->Arg(800);

void BM_TapThroughInput(benchmark::State& state) {
    pw::World world;
    buildScene(world, 200);
    auto& input = world.service<pw::Input>();
    for (int i = 0; i < 10; ++i) world.step(1 / 60.0);
    const long long before = bench::allocationCount();
    for (auto _ : state) {
        // The press, a move of 20 and the release are all queued ahead of a single step, so a
        // whole gesture is measured per pass.
        input.queuePointerDown({960, 540});
        input.queuePointerMove({980, 540});
        input.queuePointerUp({980, 540});
        world.step(1 / 60.0);
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_TapThroughInput);

void BM_ShowerParticles(benchmark::State& state) {
    pw::World world;
    buildScene(world, 200);
    auto* water = world.createObject("Particle System");
    water->transform().setPosition({0, 0, -12});
    auto* e = water->addComponent<pw::ParticleEmitter>();
    // At 500 a second and a lifetime of 3, about 1500 particles would be alive without a cap. That
    // is above both tested limits, 200 and 1000, so maxParticles sets the load.
    e->rate = 500;
    e->maxParticles = static_cast<int>(state.range(0));
    e->speed = 6;
    e->spread = 25;
    e->lifetime = 3;
    for (int i = 0; i < 200; ++i) world.step(world.time().fixedDeltaTime);
    const long long before = bench::allocationCount();
    for (auto _ : state) world.step(world.time().fixedDeltaTime);
    reportAllocations(state, before);
    // Reported so that a reader can see whether the emitter had filled up to its cap.
    state.counters["particles"] = e->particleCount();
}
BENCHMARK(BM_ShowerParticles)->Arg(200)->Arg(1000);

}  // namespace
