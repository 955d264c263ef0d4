// Frame cost of a scene of the house's size on this machine's GL: 300 meshes,
// 150 interface images from the atlas and 40 text labels, at 1280x720.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/render/capture.h"
#include "platform/render/sprite_library.h"
#include "platform/scene/camera.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

// Each flag only empties its loop by making the count 0, so the camera and the canvas exist in
// every variant. The numbers follow from the index alone, with nothing random, so runs stay
// comparable.
void buildHouseSizedScene(pw::World& w, bool meshesOn = true, bool uiOn = true) {
    pw::GameObject* cam = w.createObject("Main Camera");
    cam->transform().setLocalPosition({0, 4, -14});
    cam->transform().setLocalEulerAngles({14, 0, 0});
    cam->addComponent<pw::Camera>()->fieldOfView = 45;
    const char* meshes[] = {"box", "roundbox", "sphere", "capsule", "cylinder", "cone", "torus", "plane"};
    for (int i = 0; i < (meshesOn ? 300 : 0); ++i) {
        pw::GameObject* go = w.createObject("m" + std::to_string(i));
        // Twenty meshes to a row, five rows to a layer, three layers. For i = 137, x is 17 - 10 =
        // 7, y is 1 * 1.2 = 1.2 and z is (6 % 5) * 1.5 = 1.5.
        go->transform().setLocalPosition({(i % 20) - 10.0f, (i / 100) * 1.2f, ((i / 20) % 5) * 1.5f});
        go->transform().setLocalScale(glm::vec3(0.6f + 0.1f * (i % 4)));
        auto* mr = go->addComponent<pw::MeshRenderer>();
        mr->mesh = meshes[i % 8];
        mr->color = {0.4f + 0.1f * (i % 6), 0.5f, 0.7f, 1.0f};
        // True for 0, 25, 50 and so on up to 275, so 12 of the 300 meshes cast a shadow.
        mr->castShadow = i % 25 == 0;
    }
    pw::GameObject* canvas = w.createObject("Canvas");
    canvas->addComponent<pw::Canvas>();
    const char* sprites[] = {"State/white",  "State/red",    "Props/add",
                             "Props/prop_1", "Props/prop_2", "UI/panel"};
    for (int i = 0; i < (uiOn ? 150 : 0); ++i) {
        pw::GameObject* go = w.createObject("img", canvas);
        go->addComponent<pw::RectTransform>()->sizeDelta = {90, 90};
        // Fifteen columns by ten rows: x runs from -900 to 780 and y from 450 down to -450.
        go->transform().setLocalPosition({-900.0f + (i % 15) * 120, 450.0f - (i / 15) * 100, 0});
        auto* img = go->addComponent<pw::Image>();
        img->sprite = sprites[i % 6];
        // Every fifth image is partly filled, 30 in all. Those with an even index fill radially
        // and the odd ones horizontally, 15 of each.
        if (i % 5 == 0) {
            img->type = pw::ImageType::Filled;
            img->fillMethod = i % 10 == 0 ? pw::FillMethod::Radial360 : pw::FillMethod::Horizontal;
            img->setFillAmount(0.6f);
        }
    }
    for (int i = 0; i < (uiOn ? 40 : 0); ++i) {
        pw::GameObject* go = w.createObject("label", canvas);
        go->addComponent<pw::RectTransform>()->sizeDelta = {400, 60};
        go->transform().setLocalPosition({-700.0f + (i % 4) * 460, 400.0f - (i / 4) * 90, 0});
        auto* t = go->addComponent<pw::Text>();
        // Latin and Chinese labels alternate, so both kinds of glyph are drawn in each frame.
        t->text = i % 2 ? "Gold 1280" : "金币 1280 猫咪";
        t->fontSize = 36;
    }
}

void BM_RenderHouseSizedFrame(benchmark::State& state) {
    pw::World world;
    // Bit 0 of the argument turns the meshes on and bit 1 the interface. With 2, the first test
    // gives 0 and the second gives 2, which converts to true.
    buildHouseSizedScene(world, state.range(0) & 1, state.range(0) & 2);
    // The world is stepped once here and not in the loop, so the timing covers drawing without
    // game updates.
    world.step(1.0 / 60.0);
    pw::render::FrameTarget target;
    std::string error;
    if (!target.create({1280, 720}, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    target.draw(world);  // uploads meshes, atlases and glyphs once
    target.finish();
    for (auto _ : state) {
        target.draw(world);
        target.finish();
    }
    state.counters["draw_calls"] = target.drawCalls();
    state.counters["ui_draw_calls"] = target.uiDrawCalls();
}
// Arg: 3 the whole scene, 1 the meshes alone, 2 the interface alone, 0 the camera's clear alone.
// LP_NUM_THREADS=0 draws on the calling thread, so CPU time is then the whole work of a frame.
BENCHMARK(BM_RenderHouseSizedFrame)
    ->Arg(3)
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
