/*
 * Renders small 3D scenes and checks chosen pixels, camera photos and screenshot files. A test
 * builds its own world, has it drawn into an image by renderFrame() or one of the capture calls,
 * and compares pixels with what the scene should show there. PNG results are decoded again first,
 * so the encoder is tested along with the drawing. Scenes with unlit meshes can expect exact
 * colours, while the room scene compares channels with each other or with loose limits.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/render/capture.h"
#include "platform/render/render_context.h"
#include "platform/render/renderer.h"
#include "render_support.h"
#include "support/log_expect.h"

namespace {

using rendertest::pixel;

// Every test here needs a GL context; without one the reason is printed and the test skipped.
bool haveGl(std::string& why) {
    // Only success matters here; the tests reach the renderer through the capture functions. On
    // failure why holds the reason for the skip message.
    return pw::render::acquireRenderer(why) != nullptr;
}

// GTEST_SKIP returns from the function it stands in, so this must be used directly in a test body;
// inside a helper it would end only the helper. The do/while makes it a single statement and keeps
// why out of the test's scope.
#define REQUIRE_GL()                                                    \
    do {                                                                \
        std::string why;                                                \
        if (!haveGl(why)) GTEST_SKIP() << "no OpenGL context: " << why; \
    } while (0)

// The process id in the fallback name keeps test processes running at the same time apart. That
// folder is created on each call if needed, while a folder given by the variable is used as it is.
// The result has no slash added at the end.
std::string outDir() {
    // Set PAWHOUSE_RENDER_OUT to keep the pictures for a look.
    const char* d = std::getenv("PAWHOUSE_RENDER_OUT");
    if (d) return d;
    const auto dir =
        std::filesystem::temp_directory_path() / ("pawhouse_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

TEST(Render, RoomFromFixedViewShowsItsObjects) {
    REQUIRE_GL();
    pw::World w;
    rendertest::buildRoom(w);
    pw::Camera* cam = rendertest::addCamera(w, {0.5f, 2.6f, -3.2f}, {22, 0, 0}, 55);
    pw::render::Image img;
    std::string error;
    ASSERT_TRUE(pw::render::renderFrame(w, {640, 360}, img, error)) << error;
    ASSERT_EQ(img.width, 640);
    ASSERT_EQ(img.channels, 3);
    // Testing the variable first means that a normal run does not create the temporary folder
    // here.
    if (std::getenv("PAWHOUSE_RENDER_OUT"))
        pw::render::writeFile(outDir() + "/pawhouse_room.png", pw::render::encodePng(img), error);

    // The cat's head sits where the camera projects it, in the fur's orange.
    const glm::vec3 head = w.find("cat/head")->transform().position();
    const glm::vec3 sp = cam->worldToScreenPoint(head, {640, 360});
    // The projected point is the centre of the head, and the pixel shows the surface in front of
    // it. The screen point serves directly as column and row, so it must be computed for the same
    // 640x360 size as the frame.
    const glm::ivec3 c = pixel(img, static_cast<int>(sp.x), static_cast<int>(sp.y));
    EXPECT_GT(c.r, 150);
    EXPECT_GT(c.r, c.b + 60) << "head pixel " << c.r << "," << c.g << "," << c.b;
    // The sofa is red.
    const glm::vec3 sofa = cam->worldToScreenPoint(w.find("sofa")->transform().position(), {640, 360});
    const glm::ivec3 s = pixel(img, static_cast<int>(sofa.x), static_cast<int>(sofa.y));
    // The sofa's base colour has 0.85 red against 0.38 green. Comparing the two channels holds
    // over a range of brightness where an exact value would not.
    EXPECT_GT(s.r, s.g + 50);
    // The blob shadow darkens the floor under the ball compared with open floor beside it.
    const glm::vec3 under = cam->worldToScreenPoint({1.6f, 0.0f, 0.66f}, {640, 360});
    const glm::vec3 open = cam->worldToScreenPoint({2.6f, 0.0f, 0.0f}, {640, 360});
    const glm::ivec3 a = pixel(img, static_cast<int>(under.x), static_cast<int>(under.y));
    const glm::ivec3 b = pixel(img, static_cast<int>(open.x), static_cast<int>(open.y));
    EXPECT_LT(a.r + a.g + a.b, b.r + b.g + b.b - 30);
}

TEST(Render, HiddenObjectsAndCulledLayersAreNotDrawn) {
    REQUIRE_GL();
    pw::World w;
    pw::Camera* cam = rendertest::addCamera(w, {0, 0, -5}, {0, 0, 0});
    cam->backgroundColor = {0, 0, 1, 1};
    auto* box = rendertest::addMesh(w, "box", "box", {0, 0, 0}, {2, 2, 2}, {1, 0, 0, 1});
    // Lighting would shade the red, and the check below needs exactly (255, 0, 0).
    box->unlit = true;
    pw::render::Image img;
    std::string error;
    struct Case {
        const char* what;
        std::function<void()> setup;
        bool visible;
    };
    // The cases run in order on one world, and each starts from the state the one before it left.
    // Moving or removing one changes what the later ones test.
    const Case cases[] = {
        {"shown", [&] {}, true},
        {"object inactive", [&] { box->gameObject().setActive(false); }, false},
        {"active again", [&] { box->gameObject().setActive(true); }, true},
        {"renderer disabled", [&] { box->setEnabled(false); }, false},
        {"layer culled",
         [&] {
             // Undoes the previous case, so that the layer mask alone can hide the box.
             box->setEnabled(true);
             box->gameObject().layer = 3;
             // Bit n of the mask stands for layer n. This clears only bit 3, the box's layer; the
             // last case sets only that bit, which is the value 8.
             cam->cullingMask = ~(1 << 3);
         },
         false},
        {"layer drawn", [&] { cam->cullingMask = 1 << 3; }, true},
    };
    for (const Case& c : cases) {
        c.setup();
        ASSERT_TRUE(pw::render::renderFrame(w, {64, 64}, img, error)) << error;
        // The box is centred on the camera's axis, so the middle of the 64x64 frame hits it
        // whenever it is drawn.
        const glm::ivec3 p = pixel(img, 32, 32);
        EXPECT_EQ(p == glm::ivec3(255, 0, 0), c.visible) << c.what;
        if (!c.visible) {
            // A hidden box must leave the plain background, not just some colour other than red.
            EXPECT_EQ(p, glm::ivec3(0, 0, 255)) << c.what;
        }
    }
}

// Glass in front of a fish, a sheet seen from behind: what is behind a
// see-through surface shows tinted, wherever it stands in creation order.
TEST(Render, SeeThroughSurfacesBlendOverWhatIsBehind) {
    REQUIRE_GL();
    pw::World w;
    pw::Camera* cam = rendertest::addCamera(w, {0, 0, -5}, {0, 0, 0});
    cam->backgroundColor = {0, 0, 0, 1};
    // Created before the fish that it encloses (radius 1.5 against 0.5). Drawing in creation order
    // would put the glass down first, and the fish would not be seen through it.
    auto* glass = rendertest::addMesh(w, "glass", "sphere", {0, 0, 0}, {3, 3, 3}, {0, 0, 1, 0.5f});
    glass->unlit = true;
    rendertest::addMesh(w, "fish", "sphere", {0, 0, 0}, {1, 1, 1}, {1, 0, 0, 1})->unlit = true;
    // A flat sheet turned away from the camera still shows.
    auto* sheet = rendertest::addMesh(w, "sheet", "quad", {2.2f, 0, -1}, {1, 1, 1}, {0, 1, 0, 0.5f});
    sheet->unlit = true;
    sheet->gameObject().transform().setLocalEulerAngles({0, 180, 0});
    pw::render::Image img;
    std::string error;
    ASSERT_TRUE(pw::render::renderFrame(w, {200, 100}, img, error)) << error;
    const glm::ivec3 fish = pixel(img, 100, 50);
    EXPECT_GT(fish.r, 60) << "the fish shows through the glass";
    EXPECT_GT(fish.b, 60) << "and is tinted by it";
    EXPECT_EQ(fish.g, 0);
    // 22 rows above the middle is past the edge of the fish but still inside the glass.
    const glm::ivec3 rim = pixel(img, 100, 50 - 22);
    EXPECT_EQ(rim.r, 0) << "beside the fish only glass and the black behind it";
    EXPECT_GT(rim.b, 60);
    const glm::vec3 at = cam->worldToScreenPoint({2.2f, 0, -1}, {200, 100});
    EXPECT_GT(pixel(img, static_cast<int>(at.x), static_cast<int>(at.y)).g, 60) << "the sheet's far side";
}

TEST(Render, CamerasDrawByDepthIntoTheirViewports) {
    REQUIRE_GL();
    pw::World w;
    pw::Camera* main = rendertest::addCamera(w, {0, 0, -5}, {0, 0, 0});
    main->backgroundColor = {0, 1, 0, 1};
    // The second camera draws later (higher depth) into the right half.
    pw::GameObject* g = w.createObject("CarCamera");
    g->transform().setLocalPosition({0, 0, -5});
    auto* second = g->addComponent<pw::Camera>();
    second->depth = 1;
    // Fractions of the frame as x, y, width and height: at 100 pixels wide this covers columns 50
    // to 99. Column 10 is left to the main camera, column 90 to this one.
    second->viewport = {0.5f, 0, 0.5f, 1};
    second->backgroundColor = {1, 0, 1, 1};
    pw::render::Image img;
    std::string error;
    ASSERT_TRUE(pw::render::renderFrame(w, {100, 50}, img, error)) << error;
    EXPECT_EQ(pixel(img, 10, 25), glm::ivec3(0, 255, 0));
    EXPECT_EQ(pixel(img, 90, 25), glm::ivec3(255, 0, 255));
    // With the second camera gone the right half turns green, which shows that the main camera
    // covers the whole frame and was only drawn over.
    g->setActive(false);
    ASSERT_TRUE(pw::render::renderFrame(w, {100, 50}, img, error)) << error;
    EXPECT_EQ(pixel(img, 90, 25), glm::ivec3(0, 255, 0));
}

TEST(Render, CameraPhotoIsAPngOfTheRectangle) {
    // This error is logged by the zero-width photo at the end of the test, so the expectation has
    // to be in place before that call.
    pwtest::ExpectLogError badSize("photo failed: picture size");
    REQUIRE_GL();
    pw::World w;
    pw::Camera* cam = rendertest::addCamera(w, {0, 0, -5}, {0, 0, 0});
    cam->backgroundColor = {1, 1, 1, 1};
    rendertest::addMesh(w, "box", "box", {0, 0, 0}, {1, 1, 1}, {0, 0, 0, 1})->unlit = true;
    std::string error;
    const std::vector<std::uint8_t> png = pw::render::captureCamera(*cam, {0, 0, 320, 200}, &error);
    ASSERT_FALSE(png.empty()) << error;
    pw::render::Image img;
    ASSERT_TRUE(pw::render::decodePng(png, img, error)) << error;
    EXPECT_EQ(img.width, 320);
    EXPECT_EQ(img.height, 200);
    // The black box fills the centre of the view, while the corner pixel below it in this list
    // shows only the white background.
    EXPECT_EQ(pixel(img, 160, 100), glm::ivec3(0, 0, 0));
    EXPECT_EQ(pixel(img, 5, 5), glm::ivec3(255, 255, 255));
    // A nonsensical size is refused with a reason, not a crash.
    EXPECT_TRUE(pw::render::captureCamera(*cam, {0, 0, 0, 100}, &error).empty());
    EXPECT_NE(error.find("out of range"), std::string::npos);
}

TEST(Render, ScreenshotWritesAPngFile) {
    REQUIRE_GL();
    pw::World w;
    rendertest::buildRoom(w);
    rendertest::addCamera(w, {0.5f, 2.6f, -3.2f}, {22, 0, 0});
    const std::string file = outDir() + "/pawhouse_shot_test.png";
    std::string error;
    ASSERT_TRUE(pw::render::captureScreenshot(w, file, {320, 180}, error)) << error;
    pw::render::Image img;
    ASSERT_TRUE(pw::render::loadPng(file, img, error)) << error;
    EXPECT_EQ(img.width, 320);
    // Only the temporary folder is removed. One chosen through the variable belongs to the user
    // and keeps its pictures.
    if (!std::getenv("PAWHOUSE_RENDER_OUT")) std::filesystem::remove_all(outDir());
    // The folder does not exist, so writing must fail, and the message has to name the path that
    // was asked for.
    EXPECT_FALSE(pw::render::captureScreenshot(w, "/nonexistent-dir/x.png", {32, 32}, error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

}  // namespace
