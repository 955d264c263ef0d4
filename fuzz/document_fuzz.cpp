// Feeds arbitrary scene documents (which include the real prefabs) to the
// document loader: a document loads or is refused with a located error; it
// never crashes, and the scene that was there stays.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/document/document_source.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace {

struct Fixture {
    std::string root;
    pw::World world;
    Fixture() {
        namespace fs = std::filesystem;
        root = "/dev/shm/pawhouse-document-fuzz-" + std::to_string(::getpid());
        fs::create_directories(root + "/scenes");
        std::error_code ec;
        fs::create_directory_symlink(std::string(PAWHOUSE_ASSET_DIR) + "/resources", root + "/resources", ec);
        std::ofstream(root + "/scenes/ok.xml") << "<scene>\n<object name=\"Old\"/>\n</scene>\n";
        pw::log::setStderr(false);
        world.screenSize = {1920, 1080};
        pw::document::install(world, root);
        world.loadSceneNow("ok");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture f;
    {
        std::ofstream out(f.root + "/scenes/fuzz.xml", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    if (f.world.loadSceneNow("fuzz", &error)) {
        f.world.step(1.0 / 60.0);
        f.world.loadSceneNow("ok");
    } else if (error.empty() || !f.world.find("Old")) {
        __builtin_trap();  // a refusal says why and leaves the old scene
    }
    return 0;
}
