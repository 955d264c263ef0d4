/*
 * Draws canvas images and text through the real renderer and checks the pixels, the draw call
 * count and the handling of texture pages. The fixture builds a world with a black view and one
 * canvas. A test adds elements to it, calls frame() for a 640x360 picture and reads that back,
 * mostly through px(), which takes canvas units instead of pixels. The world is new for each test,
 * but the renderer and the sprite library are reached through global calls, so pages drawn by one
 * test can still be loaded in the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/render/capture.h"
#include "platform/render/render_context.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "render_support.h"

namespace {

using rendertest::pixel;

// Without a renderer SetUp skips and returns before the canvas is made. Googletest then leaves out
// the test body, so no test runs with the null canvas.
struct RenderInterface : ::testing::Test {
    pw::World w;
    pw::GameObject* canvas = nullptr;
    void SetUp() override {
        std::string why;
        if (!pw::render::acquireRenderer(why)) GTEST_SKIP() << "no OpenGL context: " << why;
        pw::Camera* cam = rendertest::addCamera(w, {0, 0, -5}, {0, 0, 0});
        // An undrawn spot must read as exactly (0, 0, 0), which the checks beside the fills depend
        // on.
        cam->backgroundColor = {0, 0, 0, 1};
        canvas = w.createObject("Canvas");
        canvas->layer = 5;
        canvas->addComponent<pw::Canvas>();
    }
    // An image at a canvas position (centre anchors, canvas units, y up).
    pw::Image* image(const char* name, glm::vec2 pos, glm::vec2 size, glm::vec4 color,
                     pw::GameObject* parent = nullptr) {
        // With a parent given, pos counts from that parent and not from the canvas.
        pw::GameObject* go = w.createObject(name, parent ? parent : canvas);
        auto* rt = go->addComponent<pw::RectTransform>();
        rt->sizeDelta = size;
        go->transform().setLocalPosition({pos, 0});
        auto* img = go->addComponent<pw::Image>();
        img->color = color;
        return img;
    }
    pw::render::Image frame(glm::ivec2 size = {640, 360}) {
        pw::render::Image img;
        std::string error;
        // EXPECT and not ASSERT: googletest's ASSERT macros return without a value, so they do not
        // compile in a function that returns one. After a failure the test goes on with img as it
        // was left.
        EXPECT_TRUE(pw::render::renderFrame(w, size, img, error)) << error;
        return img;
    }
    // Canvas point (1920x1080 reference, centre origin, y up) to a pixel of a 640x360 frame.
    static glm::ivec2 at(glm::vec2 c) {
        // The frame is a third of the reference size on both axes, and y flips because pixel rows
        // count downward. Canvas (-600, 300) gives x = 320 - 200 = 120 and y = 180 - 100 = 80. The
        // numbers hold only for the default frame size.
        return {static_cast<int>(320 + c.x / 3), static_cast<int>(180 - c.y / 3)};
    }
    // The index is not range checked, so c must lie on the canvas: x from -960 to just under 960,
    // y from just above -540 to 540.
    static glm::ivec3 px(const pw::render::Image& img, glm::vec2 c) {
        const glm::ivec2 p = at(c);
        return pixel(img, p.x, p.y);
    }
};

TEST_F(RenderInterface, ImagesFillsAndGroupsDrawWhereTheLayoutSays) {
    image("panel", {-600, 300}, {300, 150}, {1, 0, 0, 1});
    // The bar spans x -300 to 300, so a fill of 0.5 ends at x = 0. The probes at -150 and 150 sit
    // in the middle of each half.
    auto* bar = image("bar", {0, 300}, {600, 60}, {0, 1, 0, 1});
    bar->type = pw::ImageType::Filled;
    bar->fillMethod = pw::FillMethod::Horizontal;
    bar->setFillAmount(0.5f);
    // Spans y 150 to 450. A quarter of 300 is 75, so the fill ends at y = 225, between the probes
    // at 180 and 420.
    auto* tall = image("tall", {600, 300}, {60, 300}, {0, 0, 1, 1});
    tall->type = pw::ImageType::Filled;
    tall->fillMethod = pw::FillMethod::Vertical;
    tall->setFillAmount(0.25f);
    auto* dial = image("dial", {-600, -200}, {300, 300}, {1, 1, 0, 1});
    dial->type = pw::ImageType::Filled;
    dial->fillMethod = pw::FillMethod::Radial360;
    dial->fillOrigin = 2;  // from the top, clockwise
    dial->setFillAmount(0.25f);
    pw::GameObject* group = w.createObject("faded", canvas);
    group->addComponent<pw::RectTransform>();
    group->addComponent<pw::CanvasGroup>()->setAlpha(0.5f);
    image("half", {0, -200}, {300, 300}, {1, 1, 1, 1}, group);

    const pw::render::Image img = frame();
    if (const char* out = std::getenv("PAWHOUSE_RENDER_OUT")) {
        std::string error;
        pw::render::writeFile(std::string(out) + "/pawhouse_ui.png", pw::render::encodePng(img), error);
    }
    EXPECT_EQ(px(img, {-600, 300}), glm::ivec3(255, 0, 0));
    // The panel's left edge is at -600 - 150 = -750. Another 15 units is 5 pixels, enough to clear
    // the edge itself.
    EXPECT_EQ(px(img, {-750 - 15, 300}), glm::ivec3(0, 0, 0));  // outside the panel
    EXPECT_EQ(px(img, {-150, 300}), glm::ivec3(0, 255, 0));     // left half of the bar is filled
    EXPECT_EQ(px(img, {150, 300}), glm::ivec3(0, 0, 0));        // right half is not
    EXPECT_EQ(px(img, {600, 180}), glm::ivec3(0, 0, 255));      // vertical fill from the bottom
    EXPECT_EQ(px(img, {600, 420}), glm::ivec3(0, 0, 0));
    // The three dial probes lie 60 units from its centre (-600, -200) on both axes, well inside
    // their quadrants.
    EXPECT_EQ(px(img, {-540, -140}), glm::ivec3(255, 255, 0));  // radial quarter: top right
    EXPECT_EQ(px(img, {-660, -140}), glm::ivec3(0, 0, 0));      // not top left
    EXPECT_EQ(px(img, {-540, -260}), glm::ivec3(0, 0, 0));      // not bottom right
    const glm::ivec3 half = px(img, {0, -200});
    // White at half alpha over black is 127.5, hence the tolerance around 128.
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(half.r, half.b);

    // A bar never shows more than full: the fill is kept at 1.
    bar->setFillAmount(1.7f);
    // x = 250 was black at a fill of 0.5 and lies 50 units inside the bar's right edge at 300.
    EXPECT_EQ(px(frame(), {250, 300}), glm::ivec3(0, 255, 0));
}

TEST_F(RenderInterface, SpritesFromOneAtlasAreOneDrawCall) {
    pw::render::SpriteLibrary& lib = pw::render::sprites();
    ASSERT_TRUE(lib.has("State/white"));
    ASSERT_TRUE(lib.has("State/red"));
    ASSERT_TRUE(lib.has("Props/add"));
    // A third sprite from the page of the first two (the atlas has grown past one page).
    const int page = lib.find("State/red")->page;
    // Tiles can share a draw call only if their sprites are on the same page, so all three must
    // come from this one.
    ASSERT_EQ(lib.find("State/white")->page, page);
    std::string third;
    // Which page a sprite lands on depends on the packing, so several names are tried and the
    // first one on the page is taken.
    for (const char* name : {"Props/add", "UI/circle", "UI/white", "Props/prop_1", "Need/gold", "UI/panel"})
        if (lib.has(name) && lib.find(name)->page == page) {
            third = name;
            break;
        }
    ASSERT_FALSE(third.empty());
    for (int i = 0; i < 50; ++i) {
        // Steps of 36 with tiles 30 wide leave gaps of 6. The row runs from -900 to -900 + 36 * 49
        // = 864, so it stays on the canvas.
        auto* img = image("tile", {-900.0f + 36 * i, 0}, {30, 30}, {1, 1, 1, 1});
        img->sprite = i % 3 == 0 ? "State/red" : i % 3 == 1 ? "State/white" : third;
    }
    std::string error;
    pw::render::Renderer* r = pw::render::acquireRenderer(error);
    const pw::render::Image img = frame();
    // Read straight after frame(), before another frame can change the figures.
    EXPECT_EQ(r->stats().uiDrawCalls, 1);
    // The red bar background carries its colour; native size comes from the sprite.
    const glm::ivec3 red = px(img, {-900, 0});
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 140);
    auto* add = image("add", {0, 300}, {10, 10}, {1, 1, 1, 1});
    add->sprite = "Props/add";
    add->setNativeSize();
    EXPECT_EQ(add->getComponent<pw::RectTransform>()->size(), glm::vec2(128, 128));
}

TEST_F(RenderInterface, APageLetGoAfterASceneIsReadAgainWhenDrawnOnceMore) {
    pw::render::SpriteLibrary& lib = pw::render::sprites();
    std::string first, other;
    for (const std::string& name : lib.names()) {
        const pw::render::Sprite* s = lib.find(name);
        if (s->rect.z < 60 || s->rect.w < 60) continue;
        // One sprite from page 0 and one from another page: hiding the second must leave its page
        // with no user while the first keeps page 0 in use.
        if (s->page == 0 && first.empty()) first = name;
        if (s->page != 0 && other.empty()) other = name;
    }
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(other.empty());
    image("kept", {-300, 0}, {300, 300}, {1, 1, 1, 1})->sprite = first;
    pw::Image* gone = image("gone", {300, 0}, {300, 300}, {1, 1, 1, 1});
    gone->sprite = other;
    const pw::render::Image before = frame();
    std::string error;
    pw::render::TextureCache& textures = pw::render::acquireRenderer(error)->textures();
    // The order matters: clear the marks, hide the image, then draw. Only pages that this frame
    // draws count as used when releaseUnused() runs.
    textures.markUnused();
    gone->gameObject().setActive(false);
    frame();
    EXPECT_GE(textures.releaseUnused(lib), 1);  // the other page (and any an earlier test drew)
    // A second call finds nothing, as the first let go of every unused page.
    EXPECT_EQ(textures.releaseUnused(lib), 0);
    gone->gameObject().setActive(true);
    const pw::render::Image after = frame();
    // The whole picture is compared, so the page read again must give the same pixels as before
    // its release.
    EXPECT_EQ(after.pixels, before.pixels);
}

TEST_F(RenderInterface, TextShowsChineseAndLatin) {
    for (const char* s : {"Hello kitten", "你好，小猫！"}) {
        pw::GameObject* go = w.createObject("label", canvas);
        go->addComponent<pw::RectTransform>()->sizeDelta = {1200, 200};
        auto* t = go->addComponent<pw::Text>();
        t->text = s;
        t->fontSize = 90;
        t->color = {1, 1, 1, 1};
        const pw::render::Image img = frame();
        // Some pixels inside the label's box are lit, none outside it.
        int lit = 0, outside = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                // The box of 1200x200 units is 400x66.7 pixels around (320, 180): columns 120 to
                // 519 and rows 147 to 213.
                const bool in = x >= 120 && x < 520 && y >= 147 && y < 214;
                if (pixel(img, x, y).r > 128) ++(in ? lit : outside);
            }
        EXPECT_GT(lit, 300) << s;
        EXPECT_EQ(outside, 0) << s;
        // The label must be gone before the next string is drawn, or its pixels would count
        // towards that string's total.
        w.destroy(go);
        w.step(0.0);
    }
}

}  // namespace
