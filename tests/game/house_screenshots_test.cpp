// `pawhouse --screenshot-rooms DIR` as anyone would run it: one picture per
// room and the bathtub view, each drawn (not blank) and each different.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HouseScreenshots, EveryRoomIsWrittenDrawnAndDistinct) {
    const fs::path dir = fs::temp_directory_path() / ("pawhouse-rooms-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen \"") + PAWHOUSE_BINARY +
                            "\" --screenshot-rooms \"" + dir.string() + "\" --data-dir \"" +
                            (dir / "data").string() +
                            "\" --skip-tutorial --width 640 --height 360 >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::set<std::string> pictures;
    for (const char* name : {"0_living_room.png", "1_kitchen.png", "2_bedroom.png", "3_bathroom.png",
                             "30_bathtub.png", "4_play_room.png"}) {
        const fs::path file = dir / name;
        ASSERT_TRUE(fs::exists(file)) << name;
        const std::string bytes = readFile(file);
        EXPECT_EQ(bytes.substr(1, 3), "PNG") << name;
        // A blank frame compresses to almost nothing; a furnished room does not.
        EXPECT_GT(bytes.size(), 20000u) << name << " looks blank";
        pictures.insert(bytes);
    }
    EXPECT_EQ(pictures.size(), 6u) << "each view shows something of its own";
    fs::remove_all(dir);
}

}  // namespace
