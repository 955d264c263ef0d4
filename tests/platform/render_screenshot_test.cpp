#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/render/image.h"
#include "render_support.h"

namespace {

using rendertest::pixel;

// The game's own screenshot command on a test scene, with no display: the
// picture is not blank and the widgets and objects carry their colours where
// the layout puts them.
TEST(RenderScreenshot, CommandWritesThePictureOfTheScene) {
    const auto dir = std::filesystem::temp_directory_path() / ("pawhouse_shot_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "shot.png").string();
    const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen '") + PAWHOUSE_BINARY + "' --assets '" +
                            PAWHOUSE_TEST_DATA + "/render' --scene render_probe --data-dir '" + dir.string() +
                            "' --width 640 --height 360 --screenshot '" + file + "' 2>'" +
                            (dir / "log").string() + "'";
    const int rc = std::system(cmd.c_str());
    pw::render::Image img;
    std::string error;
    if (rc != 0 || !pw::render::loadPng(file, img, error)) {
        std::string log;
        if (FILE* f = std::fopen((dir / "log").c_str(), "r")) {
            char buf[4096];
            log.assign(buf, std::fread(buf, 1, sizeof buf, f));
            std::fclose(f);
        }
        std::filesystem::remove_all(dir);
        FAIL() << "screenshot failed (exit " << rc << "): " << error << "\n" << log;
    }
    std::filesystem::remove_all(dir);
    ASSERT_EQ(img.width, 640);
    ASSERT_EQ(img.height, 360);

    // Not blank: many distinct colours.
    std::set<int> colours;
    for (int y = 0; y < img.height; y += 4)
        for (int x = 0; x < img.width; x += 4) {
            const glm::ivec3 c = pixel(img, x, y);
            colours.insert((c.r / 8) << 10 | (c.g / 8) << 5 | (c.b / 8));
        }
    EXPECT_GT(colours.size(), 40u);
    // The panel (canvas 60..540 x 60..300 from the top left, a third of that on 640x360).
    const glm::ivec3 panel = pixel(img, 25, 90);
    EXPECT_GT(panel.r, 240);
    EXPECT_LT(panel.g, 50);
    // The label draws white inside the panel.
    bool white = false;
    for (int x = 20; x < 180 && !white; ++x)
        for (int y = 20; y < 100 && !white; ++y) white = pixel(img, x, y) == glm::ivec3(255, 255, 255);
    EXPECT_TRUE(white);
    // The gold coin sprite sits in the top right corner.
    const glm::ivec3 coin = pixel(img, 640 - 20 - 21, 20 + 21);
    EXPECT_GT(coin.r, 200);
    EXPECT_GT(coin.g, 150);
    EXPECT_LT(coin.b, 120);
    // The unlit marker box at the centre column, in pure green.
    bool green = false;
    for (int y = 60; y < 200 && !green; ++y) green = pixel(img, 320, y) == glm::ivec3(0, 255, 0);
    EXPECT_TRUE(green);
}

}  // namespace
