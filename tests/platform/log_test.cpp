// The engine's log file: one line per event with the frame and the object's
// path, and a size cap that keeps one older file beside it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "support/log_expect.h"

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(LogFile, LinesCarryFrameAndPathAndTheFileStaysWithinItsCap) {
    pwtest::ExpectLogError run("of a long run");
    pwtest::ExpectLogError folded("a message from a broken file");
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

// The suites' own check: an error line nobody declared fails the test, a
// declared one does not, and a declared one that never comes fails too.
TEST(LogCheck, UndeclaredErrorsFailDeclaredOnesPassAndMissingOnesFail) {
    pw::log::setStderr(false);
    EXPECT_NONFATAL_FAILURE(PW_ERROR("a fault nobody expected"), "unexpected error line in the log");
    {
        pwtest::ExpectLogError expected("a fault this test provokes");
        PW_ERROR("a fault this test provokes, twice");
        PW_ERROR("a fault this test provokes");
        EXPECT_EQ(expected.count(), 2);
        PW_WARN("warnings are never failures");
    }
    EXPECT_NONFATAL_FAILURE({ pwtest::ExpectLogError never("a line that never comes"); }, "never came");
    { pwtest::ExpectLogError maybe("a line that may not come", pwtest::AnyTimes); }
    pw::log::setStderr(true);
}
