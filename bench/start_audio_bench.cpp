// What a click and a start cost: one one-shot effect (its object made from
// the "GameSound" resource, played, removed) in a running house frame, and the
// whole way from the start screen through the loading bar into the house.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "frontend/audio_controller.h"
#include "platform/audio/audio.h"
#include "platform/document/document_source.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"
#include "platform/ui/button.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::unique_ptr<pw::World> makeWorld() {
    pw::log::setMinLevel(pw::LogLevel::Error);
    pw::audio::initialize(pw::audio::BackendKind::Null);
    pw::setProfileStore(pw::ProfileStore::inMemory());
    pw::ProfileStore& store = pw::profileStore();
    store.setString("player_cat1", "cat1");
    store.setInt("cat1_newplay_step", 50);
    store.setInt("cat1_property_level", 1);
    auto world = std::make_unique<pw::World>();
    world->clock().setTimeZone("Asia/Shanghai");
    world->clock().fixAt(1'777'860'000);
    pw::document::install(*world);
    return world;
}

void BM_OneShotEffectInAHouseFrame(benchmark::State& state) {
    auto world = makeWorld();
    if (!world->loadSceneNow("house")) {
        state.SkipWithError("the house scene did not load");
        return;
    }
    for (int i = 0; i < 120; ++i) world->step(kFrame);
    auto* audio = world->find("GameData")->getComponent<pawhouse::AudioController>();
    for (auto _ : state) {
        audio->PlayGameSound(70, 0.01f, false);  // gone by the next frame
        world->step(kFrame);
        pw::audio::clearPlayLog();
    }
}
BENCHMARK(BM_OneShotEffectInAHouseFrame)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_StartScreenToHouse(benchmark::State& state) {
    for (auto _ : state) {
        auto world = makeWorld();
        if (!world->loadSceneNow("loading")) {
            state.SkipWithError("the start scene did not load");
            return;
        }
        world->find("Canvas/Start/start")->getComponent<pw::Button>()->click();
        int frames = 0;
        while (world->sceneName() != "house" && frames < 600) {
            world->step(kFrame);
            ++frames;
        }
        state.counters["frames"] = frames;
    }
}
BENCHMARK(BM_StartScreenToHouse)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
