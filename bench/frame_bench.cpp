// One frame of the engine as the house drives it: a scene of 2,000 objects and
// 300 active components with 10 running animators and 50 pending delayed calls,
// with the input, physics and camera services a real run has. Budget: update,
// delayed calls and animators 20 us median, no heap allocation per frame once
// running; finding an object by a six-level path 1 us. Also the driver's cost
// of one "step" request.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "app/automation.h"
#include "platform/anim/animation_document.h"
#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/camera.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/world.h"

namespace {

class FrameBenchTicker : public pw::Component {
    PW_COMPONENT(FrameBenchTicker)
public:
    float value = 0;
    void update() override { value += 0.5f; }
    // Keeps one delayed call pending for ever, as the game's timers do.
    void Again() { invoke("Again", 10.0); }
    void Step() { value += 1.0f; }
};

PW_REFLECT(FrameBenchTicker) {
    r.method("Again", &FrameBenchTicker::Again);
    r.method("Step", &FrameBenchTicker::Step);
}

const char* kModel = R"(<controller default="walk" receivers="FrameBenchTicker">
  <clip name="walk" length="1">
    <track path="body" property="localPosition"><key t="0" v="0 0 0"/><key t="0.5" v="0 0.1 0"/><key t="1" v="0 0 0"/></track>
    <track path="body/head" property="localEuler"><key t="0" v="0 -10 0"/><key t="0.5" v="0 10 0"/><key t="1" v="0 -10 0"/></track>
    <track path="body/tail" property="localEuler"><key t="0" v="0 0 -20"/><key t="0.5" v="0 0 20"/><key t="1" v="0 0 -20"/></track>
  </clip>
  <state name="walk" tag="idle" clip="walk" loop="true">
    <event t="0.5" method="Step"/>
  </state>
</controller>)";

struct Scene {
    pw::World world;
    Scene() {
        pw::anim::registerDocument("bench/frame_model", kModel);
        world.service<pw::Input>();
        pw::GameObject* cam = world.createObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().setPosition({0, 2, -10});
        cam->addComponent<pw::Camera>();
        // 300 active components: camera, 10 animators and their 10 meshes, 20
        // colliders, and 259 components that tick.
        int objects = 1, tickers = 0, calls = 0, colliders = 0;
        // Ten animated models of four objects each.
        for (int m = 0; m < 10; ++m, objects += 4) {
            pw::GameObject* model = world.createObject("cat");
            pw::GameObject* body = model->createChild("body");
            body->addComponent<pw::MeshRenderer>();
            body->createChild("head");
            body->createChild("tail");
            model->addComponent<pw::Animator>()->setController("bench/frame_model");
        }
        // Rooms of shelves of props: the rest of the 2,000, a few with colliders.
        for (int r = 0; objects < 2000; ++r) {
            pw::GameObject* room = world.createObject("room");
            ++objects;
            for (int s = 0; s < 10 && objects < 2000; ++s) {
                pw::GameObject* shelf = room->createChild("shelf");
                ++objects;
                for (int k = 0; k < 9 && objects < 2000; ++k, ++objects) {
                    pw::GameObject* prop = shelf->createChild("prop");
                    prop->transform().setLocalPosition({float(k), float(s), float(r)});
                    if (k == 0 && s == 0 && colliders < 20) {
                        prop->addComponent<pw::BoxCollider>();
                        ++colliders;
                    } else if (tickers < 259) {
                        auto* t = prop->addComponent<FrameBenchTicker>();
                        ++tickers;
                        if (calls < 50) {
                            t->invoke("Again", 10.0 + calls * 0.2);
                            ++calls;
                        }
                    }
                }
            }
        }
        // Past start-up and several rounds of the delayed calls: the steady state.
        for (int i = 0; i < 60 * 25; ++i) world.step(1.0 / 60.0);
    }
};

void BM_Frame(benchmark::State& state) {
    Scene scene;
    long long frames = 0;
    const long long before = bench::allocationCount();
    bench::startAllocationStacks();
    for (auto _ : state) {
        scene.world.step(1.0 / 60.0);
        ++frames;
    }
    bench::stopAllocationStacks();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
    state.counters["components"] = static_cast<double>(scene.world.components().size());
    state.counters["pending_calls"] = static_cast<double>(scene.world.pendingCallCount());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Six names deep, with siblings before the one wanted at every level.
void BM_FindSixLevels(benchmark::State& state) {
    pw::World world;
    for (int i = 0; i < 8; ++i) world.createObject("Decoy");
    pw::GameObject* at = world.createObject("MainGame");
    const char* names[] = {"AllGameObject", "living_room", "keting", "furniture", "tv_keting"};
    for (const char* name : names) {
        for (int i = 0; i < 8; ++i) at->createChild("sibling");
        at = at->createChild(name);
    }
    const std::string path = "MainGame/AllGameObject/living_room/keting/furniture/tv_keting";
    const long long before = bench::allocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(world.find(path));
    if (world.find(path) != at) state.SkipWithError("the path did not find its object");
    state.counters["allocs_per_find"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FindSixLevels)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// What the automation driver adds to a frame: parsing, dispatch and the reply.
void BM_AutomationStepRequest(benchmark::State& state) {
    Scene scene;
    pawhouse::app::Automation driver(scene.world, {[&] { scene.world.step(1.0 / 60.0); }, 1.0 / 60.0},
                                     nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(driver.handle(R"({"id": 1, "cmd": "step", "frames": 1})"));
}
BENCHMARK(BM_AutomationStepRequest)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
