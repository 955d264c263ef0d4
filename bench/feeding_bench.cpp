// The food bar's rebuild (every room change into the kitchen, every shop
// close) with a full pantry: destroy the old tiles, build one per food in
// stock and the add tile, then let the frame lay them out and flush.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/game_root.h"
#include "data/res.h"
#include "platform/document/document_source.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"

namespace {

void BM_FoodBarRebuild(benchmark::State& state) {
    pw::log::setMinLevel(pw::LogLevel::Error);
    pw::setProfileStore(pw::ProfileStore::inMemory());
    pw::ProfileStore& store = pw::profileStore();
    store.setString("player_cat1", "cat1");
    store.setInt("cat1_newplay_step", 50);
    for (int item = 10; item <= 23; ++item) store.setInt("cat1_items_" + std::to_string(item), 3);
    auto world = std::make_unique<pw::World>();
    world->clock().fixAt(0);
    pw::document::install(*world);
    std::string error;
    if (!world->loadSceneNow("house", &error)) {
        state.SkipWithError("the house scene did not load");
        return;
    }
    auto* root = world->find("GameData")->getComponent<pawhouse::GameRoot>();
    root->GoToEatingRoom();
    world->step(1.0 / 60.0);
    for (auto _ : state) {
        root->SyncFoodItems();
        world->step(1.0 / 60.0);
    }
    state.counters["tiles"] = static_cast<double>(root->item_foods.size() + 1);
}
BENCHMARK(BM_FoodBarRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
