// The engine's log file: one line per event with the frame and the object's
// path, and a size cap that keeps one older file beside it.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(LogFile, LinesCarryFrameAndPathAndTheFileStaysWithinItsCap) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("pawhouse-log-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string file = (dir / "pawhouse.log").string();
    pw::log::setStderr(false);
    pw::log::openFile(file, 4096);

    pw::World world;
    pw::GameObject* eat =
        world.createObject("eat", world.createObject("MainUI", world.createObject("Canvas")));
    world.step(1.0 / 60.0);
    world.step(1.0 / 60.0);
    PW_WARN_AT(eat, "bar %d is missing its image", 3);
    EXPECT_NE(slurp(file).find("[2] warn: Canvas/MainUI/eat: bar 3 is missing its image\n"),
              std::string::npos)
        << slurp(file);

    PW_ERROR("a message from a broken file:\n  line 3\r\n  line 4");
    EXPECT_NE(slurp(file).find("error: a message from a broken file:   line 3    line 4\n"),
              std::string::npos);

    for (int i = 0; i < 400; ++i) PW_ERROR("line %d of a long run", i);
    pw::log::closeFile();
    pw::log::setStderr(true);
    EXPECT_LE(fs::file_size(file), 4096u + 100u);
    ASSERT_TRUE(fs::exists(file + ".1"));
    EXPECT_LE(fs::file_size(file + ".1"), 4096u + 100u);
    EXPECT_NE(slurp(file).find("line 399 of a long run"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
