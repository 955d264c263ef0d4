// Feeds arbitrary request lines to the automation driver over the real
// house: every line gets one JSON reply (or none when blank), never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/automation.h"
#include "platform/document/document_source.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"

namespace {

struct Fixture {
    pw::World world;
    pawhouse::app::Automation driver;
    Fixture()
        : driver(world, pawhouse::app::FrameDriver{[this] { world.step(1.0 / 60.0); }, 1.0 / 60.0}, nullptr) {
        pw::log::setStderr(false);
        pw::setProfileStore(pw::ProfileStore::inMemory());
        world.screenSize = {1920, 1080};
        world.clock().fixAt(1.7e9);
        pw::document::install(world);
        world.loadSceneNow("house");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture f;
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    // Long runs of frames and files written are the driver doing its job, not findings.
    for (const char* slow : {"\"step\"", "\"drag\"", "\"screenshot\"", "\"quit\"", "\"load\""})
        if (line.find(slow) != std::string_view::npos) return 0;
    if (line.find('\n') != std::string_view::npos) return 0;  // one request per line
    auto reply = f.driver.handle(line);
    if (reply && !nlohmann::json::accept(*reply)) __builtin_trap();
    return 0;
}
