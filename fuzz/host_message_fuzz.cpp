// Feeds arbitrary host messages to the running house: the first line names
// the method, the rest is its argument. Every message is handled or ignored
// with a log line, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/document/document_source.h"
#include "platform/host/host.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"

namespace {

struct Fixture {
    pw::World world;
    Fixture() {
        pw::log::setStderr(false);
        pw::setProfileStore(pw::ProfileStore::inMemory());
        world.screenSize = {1920, 1080};
        world.clock().fixAt(1.7e9);
        pw::document::install(world);
        world.loadSceneNow("house");
        world.step(1.0 / 60.0);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture f;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto newline = text.find('\n');
    const std::string method(text.substr(0, newline));
    const std::string arg(newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1));
    pw::postHostMessage(method, arg);
    f.world.step(1.0 / 60.0);
    return 0;
}
