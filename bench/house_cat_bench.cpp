// The cat and the rooms: a frame of the house while the cat walks (turning,
// the walk, its animator with every part), the first-visit build of each
// room's content, and the tap's ray cast into a furnished room.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "alloc_counter.h"
#include "cat/cat_controller.h"
#include "core/game_root.h"
#include "house_world.h"
#include "platform/document/document_source.h"
#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"

namespace {

using bench::kFrame;
using bench::makeHouse;

pawhouse::CatController* catOf(pw::World& world) {
    pw::GameObject* data = world.find("GameData");
    return data ? data->getComponent<pawhouse::CatController>() : nullptr;
}

// The cat walks between two points of the living-room floor.
void BM_HouseFrameCatWalking(benchmark::State& state) {
    auto world = makeHouse();
    pawhouse::CatController* cat = world ? catOf(*world) : nullptr;
    if (!cat) {
        state.SkipWithError("the house did not load");
        return;
    }
    int frame = 0;
    const long long before = bench::allocationCount();
    bench::startAllocationStacks();
    for (auto _ : state) {
        if (frame++ % 90 == 0) {
            cat->ismoving = cat->cat_round = cat->cat_moving = cat->turntorun = true;
            cat->idletoturn = false;
            cat->setTarPosition(frame % 180 < 90 ? glm::vec3(1.5f, 0, -1.5f) : glm::vec3(-1.5f, 0, -1.0f));
        }
        world->step(kFrame);
    }
    bench::stopAllocationStacks();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frame);
}
BENCHMARK(BM_HouseFrameCatWalking);

// Building a room's content, as its first visit does.
void BM_RoomContentBuild(benchmark::State& state) {
    static const char* const kRooms[] = {"GameLoad/chufang", "GameLoad/weishengjian", "GameLoad/woshi",
                                         "GameLoad/youlechang"};
    auto world = makeHouse();
    if (!world) {
        state.SkipWithError("the house did not load");
        return;
    }
    const char* room = kRooms[state.range(0)];
    state.SetLabel(room);
    for (auto _ : state) {
        pw::GameObject* g = world->instantiate(room);
        benchmark::DoNotOptimize(g);
        world->destroy(g);
        world->step(kFrame);
    }
}
BENCHMARK(BM_RoomContentBuild)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// One tap's ray into the living room, the cat and its petting boxes included.
void BM_TapRaycast(benchmark::State& state) {
    auto world = makeHouse();
    pw::GameObject* data = world ? world->find("GameData") : nullptr;
    auto* root = data ? data->getComponent<pawhouse::GameRoot>() : nullptr;
    if (!root || !root->MainCamera) {
        state.SkipWithError("the house did not load");
        return;
    }
    auto& physics = world->service<pw::Physics>();
    const glm::vec2 points[] = {{960, 560}, {400, 700}, {1500, 400}, {960, 900}};
    int i = 0;
    for (auto _ : state) {
        pw::RaycastHit hit;
        benchmark::DoNotOptimize(physics.raycast(*root->MainCamera, points[i++ & 3], hit));
    }
}
BENCHMARK(BM_TapRaycast);

}  // namespace
