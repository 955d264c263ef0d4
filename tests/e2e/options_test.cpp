// The command line refuses what the game cannot honour, with a message.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/bootstrap.h"
#include "app/options.h"
#include "data/config_reader.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"
#include "platform/time/clock.h"

namespace {

// Feeds command lines to the option parser inside the test process and checks which values are
// turned down and what the message names. parses() builds an argv, calls parseOptions and hands
// back both verdict and message. The last test skips parsing: it fills Options and Runtime by
// hand, lets installContent set things up and reads back the configuration path.
bool parses(std::vector<std::string> args, std::string* error = nullptr) {
    args.insert(args.begin(), "pawhouse");
    // argv points into the strings of args, so args may not change from here on; the program name
    // is inserted first for that reason.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    pawhouse::app::Options o;
    std::string e;
    const bool ok = pawhouse::app::parseOptions(static_cast<int>(argv.size()), argv.data(), o, e);
    if (error) *error = e;
    return ok;
}

TEST(Options, ClockOutsideTheStampYearsOrMisshapenIsRefused) {
    for (const char* bad : {"0000-01-01T00:00:00", "-001-01-01T00:00:00", "2026-01-01T00:00:00junk",
                            "99999999999-01-01T00:00:00", "1969-12-31T23:59:59", "2038-01-01T00:00:00",
                            "2026-1-01T00:00:00", "+2026-01-01T00:00:0", "2026-02-30T00:00:00"}) {
        std::string error;
        EXPECT_FALSE(parses({"--clock", bad}, &error)) << bad;
        EXPECT_NE(error.find("--clock"), std::string::npos) << error;
    }
    std::string error;
    parses({"--clock", "2040-01-01T00:00:00"}, &error);
    EXPECT_NE(error.find("1970 to 2037"), std::string::npos) << error;
    for (const char* good : {"1970-01-01T00:00:00", "2026-05-04T10:00:00", "2037-12-31T23:59:59"})
        EXPECT_TRUE(parses({"--clock", good})) << good;
}

TEST(Options, TimeZoneMustBeAZoneFile) {
    for (const char* bad :
         {"Asia", ".", "zone.tab", "../../etc/passwd", "/etc/localtime", "Asia//Shanghai", ""}) {
        std::string error;
        EXPECT_FALSE(parses({"--tz", bad}, &error)) << bad;
        EXPECT_NE(error.find("--tz"), std::string::npos) << error;
    }
    // The length 14 keeps the embedded null byte, where an argv string would end at "Asia/Shang";
    // hence the direct call.
    EXPECT_FALSE(pw::WallClock::isZoneName(std::string("Asia/Shang\0hai", 14)));
    for (const char* good : {"Asia/Shanghai", "UTC", "Etc/GMT+8", "America/Argentina/Buenos_Aires"})
        EXPECT_TRUE(parses({"--tz", good})) << good;
}

}  // namespace

namespace {

TEST(Options, AssetsFolderBringsItsOwnConfiguration) {
    char tmpl[] = "/tmp/pawhouse-assets-XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    pawhouse::app::Options o;
    o.assetsDir = dir;
    o.dataDir = dir + "/data";
    pw::World world;
    pawhouse::app::Runtime rt;
    rt.assetsDir = dir;
    rt.dataDir = o.dataDir;
    pawhouse::app::installContent(o, world, rt);
    EXPECT_EQ(pawhouse::configPath(), dir + "/config/config.xml");
    // The path and the store outlive this test, so they are reset before their folder goes.
    pawhouse::setConfigPath("");
    pw::setProfileStore(nullptr);
    std::filesystem::remove_all(dir);
}

}  // namespace
