#pragma once
// The real house, loaded headless for benchmarks.
#include <memory>
#include <string>

#include "platform/document/document_source.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"

namespace bench {

constexpr double kFrame = 1.0 / 60.0;

// A cat past the tutorial with every need well up, in the loaded house.
inline std::unique_ptr<pw::World> makeHouse() {
    pw::log::setMinLevel(pw::LogLevel::Error);
    pw::setProfileStore(pw::ProfileStore::inMemory());
    pw::ProfileStore& store = pw::profileStore();
    store.setString("player_cat1", "cat1");
    store.setInt("cat1_newplay_step", 50);
    for (const char* key :
         {"cat1_state_play", "cat1_state_eat", "cat1_state_shit", "cat1_state_bathe", "cat1_state_sleep"})
        store.setInt(key, 90);
    store.setInt("cat1_property_level", 1);

    auto world = std::make_unique<pw::World>();
    world->clock().setTimeZone("Asia/Shanghai");
    world->clock().fixAt(0);
    world->clock().setLocal(*pw::LocalDateTime::parse("2026-05-04T10:00:00"));
    pw::document::install(*world);
    std::string error;
    if (!world->loadSceneNow("house", &error)) return nullptr;
    for (int i = 0; i < 120; ++i) world->step(kFrame);  // past the start-up labels
    return world;
}

}  // namespace bench
