// The house as it runs headless: one frame of the real scene (every component,
// the controller's full tick, the interface and input services), and four
// hours of play at 60 fps. Budgets: 4 us median per frame with no heap allocation;
// four hours in 10 s.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "alloc_counter.h"
#include "core/game_root.h"
#include "house_world.h"
#include "platform/document/document_source.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"

namespace {

using bench::kFrame;
using bench::makeHouse;

void BM_HouseTickFrame(benchmark::State& state) {
    auto world = makeHouse();
    if (!world) {
        state.SkipWithError("the house scene did not load");
        return;
    }
    long long frames = 0;
    const long long before = bench::allocationCount();
    bench::startAllocationStacks();
    for (auto _ : state) {
        world->step(kFrame);
        ++frames;
    }
    bench::stopAllocationStacks();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_HouseTickFrame)->Repetitions(5)->ReportAggregatesOnly(true);

// The controller's own share: its tick alone, on the same house.
void BM_HouseControllerTick(benchmark::State& state) {
    auto world = makeHouse();
    if (!world) {
        state.SkipWithError("the house scene did not load");
        return;
    }
    auto* root = world->find("GameData")->getComponent<pawhouse::GameRoot>();
    world->mutableTime().deltaTime = kFrame;
    for (auto _ : state) root->update();
}
BENCHMARK(BM_HouseControllerTick)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_HouseFourHoursOfPlay(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = makeHouse();
        state.ResumeTiming();
        if (!world) {
            state.SkipWithError("the house scene did not load");
            return;
        }
        for (long i = 0; i < 4L * 3600 * 60; ++i) world->step(kFrame);
        auto* root = world->find("GameData")->getComponent<pawhouse::GameRoot>();
        benchmark::DoNotOptimize(root->cat_eat_value);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HouseFourHoursOfPlay)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
