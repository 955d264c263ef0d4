// The animator's share of a house-sized frame: a scene of 2,000 objects and 300
// active components with 10 running animators and 50 pending delayed calls. The
// budget for one frame of update, delayed calls and animators is 20 us median
// with no heap allocation per frame once running.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/anim/animator.h"
#include "platform/anim/animator_system.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/world.h"

namespace {

// Makes one allocation and checks that the shared count moved, which tells whether the replaced
// operator new is the one in use. The benchmarks below report -1 when it is not.
bool allocationsCounted() {
    const long long before = bench::allocationCount();
    int* probe = new int(1);
    // The compiler may drop a new and delete pair whose pointer goes nowhere; letting the pointer
    // escape keeps the allocation real.
    benchmark::DoNotOptimize(probe);
    delete probe;
    return bench::allocationCount() != before;
}

// The cheap component that fills the scene: update does one addition, so a frame's time is mostly
// the engine's own cost of reaching each component.
class AnimBenchTicker : public pw::Component {
    PW_COMPONENT(AnimBenchTicker)
public:
    float value = 0;
    void update() override { value += 0.5f; }
    // Asks for itself again each time it runs, so a ticker that starts with one pending call keeps
    // one, and the total stays level however long the benchmark runs.
    void Again() { invoke("Again", 10.0); }
    void Step() { value += 1.0f; }
};

// These strings are the names that invoke("Again") and the controller's method="Step" events use,
// so a rename has to be made in both places.
PW_REFLECT(AnimBenchTicker) {
    r.method("Again", &AnimBenchTicker::Again);
    r.method("Step", &AnimBenchTicker::Step);
}

// One looping clip with eight tracks. Each track's first and last keys are equal, so the loop
// closes without a jump. Legs 0 and 2 start at -20 while 1 and 3 start at 20, which makes the
// pairs swing against each other. The paths must match the child names that House gives its
// models.
const char* kWalker = R"(<controller default="walk" receivers="AnimBenchTicker">
  <clip name="walk" length="1">
    <track path="body" property="localPosition" smooth="true"><key t="0" v="0 0 0"/><key t="0.5" v="0 0.1 0"/><key t="1" v="0 0 0"/></track>
    <track path="body" property="color"><key t="0" v="#ffffff"/><key t="1" v="#ffe0e0"/></track>
    <track path="body/head" property="localEuler"><key t="0" v="0 -10 0"/><key t="0.5" v="0 10 0"/><key t="1" v="0 -10 0"/></track>
    <track path="body/tail" property="localEuler"><key t="0" v="0 0 -20"/><key t="0.5" v="0 0 20"/><key t="1" v="0 0 -20"/></track>
    <track path="body/leg[0]" property="localEuler"><key t="0" v="-20 0 0"/><key t="0.5" v="20 0 0"/><key t="1" v="-20 0 0"/></track>
    <track path="body/leg[1]" property="localEuler"><key t="0" v="20 0 0"/><key t="0.5" v="-20 0 0"/><key t="1" v="20 0 0"/></track>
    <track path="body/leg[2]" property="localEuler"><key t="0" v="-20 0 0"/><key t="0.5" v="20 0 0"/><key t="1" v="-20 0 0"/></track>
    <track path="body/leg[3]" property="localEuler"><key t="0" v="20 0 0"/><key t="0.5" v="-20 0 0"/><key t="1" v="20 0 0"/></track>
  </clip>
  <state name="walk" tag="idle" clip="walk" loop="true">
    <event t="0.25" method="Step"/>
    <event t="0.75" method="Step"/>
  </state>
</controller>)";

// Builds the scene in its constructor and runs it past start-up, so a benchmark that declares a
// House can begin timing at once. The first 300 props get a ticker, and the first 50 of those a
// delayed call.
struct House {
    pw::World world;
    House() {
        pw::anim::registerDocument("bench/walker", kWalker);
        int objects = 0, tickers = 0;
        for (int r = 0; r < 20; ++r) {
            pw::GameObject* room = world.createObject("room");
            ++objects;
            for (int c = 0; c < 9; ++c) {
                pw::GameObject* shelf = room->createChild("shelf");
                ++objects;
                // Props stop once the count reaches 2000 - 80 = 1920, which leaves room for the
                // animated models. The shelf loop has no such cap: in the last room the first
                // shelf gets ten props, the second seven, and the other seven shelves stay empty.
                for (int k = 0; k < 10 && objects < 2000 - 10 * 8; ++k, ++objects) {
                    pw::GameObject* prop = shelf->createChild("prop");
                    if (tickers < 300) {
                        auto* t = prop->addComponent<AnimBenchTicker>();
                        // Delays run from 10.0 to 14.9 in steps of 0.1, about six frames apart, so
                        // the fifty calls do not all come due in one frame.
                        if (tickers < 50) t->invoke("Again", 10.0 + tickers * 0.1);
                        ++tickers;
                    }
                }
            }
        }
        for (int m = 0; m < 10; ++m) {
            // The model is put together outside the world and handed over whole. After the move
            // the pointer is empty, so nothing may go through model below adopt.
            auto model = std::make_unique<pw::GameObject>("cat");
            pw::GameObject* body = model->createChild("body");
            body->addComponent<pw::MeshRenderer>();
            body->createChild("head");
            body->createChild("tail");
            // All four share one name; the controller's paths tell them apart by index, leg[0] to
            // leg[3].
            for (int l = 0; l < 4; ++l) body->createChild("leg");
            model->createChild("shadow");
            model->addComponent<pw::Animator>()->setController("bench/walker");
            world.adopt(std::move(model));
            objects += 8;
        }
        // 120 steps make 2.0 of world time, twice the clip's length but well short of the first
        // delayed call at 10.0.
        for (int i = 0; i < 120; ++i) world.step(1.0 / 60.0);  // past start-up, into the steady state
    }
};

void BM_HouseFrame(benchmark::State& state) {
    House house;
    // Runs before the first reading is taken, so the probe's own allocation stays out of the
    // result.
    const bool counting = allocationsCounted();
    long long frames = 0;
    const long long before = bench::allocationCount();
    for (auto _ : state) {
        house.world.step(1.0 / 60.0);
        ++frames;
    }
    // Read before state.counters is touched, because adding entries to that map allocates as well.
    const long long allocations = bench::allocationCount() - before;
    state.counters["allocs_per_frame"] =
        counting ? static_cast<double>(allocations) / static_cast<double>(frames) : -1.0;
    state.counters["pending_calls"] = static_cast<double>(house.world.pendingCallCount());
}
BENCHMARK(BM_HouseFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The Animation phase alone: the ten animators sampling, blending, writing and firing.
void BM_TenAnimators(benchmark::State& state) {
    House house;
    pw::AnimatorSystem& animators = house.world.service<pw::AnimatorSystem>();
    // No world step runs in this benchmark's loop, so the frame time that onPhase works with is
    // set by hand, once.
    house.world.mutableTime().deltaTime = 1.0 / 60.0;
    const bool counting = allocationsCounted();
    long long frames = 0;
    const long long before = bench::allocationCount();
    for (auto _ : state) {
        animators.onPhase(house.world, pw::Phase::Animation);
        ++frames;
    }
    const long long allocations = bench::allocationCount() - before;
    state.counters["allocs_per_frame"] =
        counting ? static_cast<double>(allocations) / static_cast<double>(frames) : -1.0;
}
BENCHMARK(BM_TenAnimators)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
