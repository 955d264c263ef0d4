// Documents and paths at house size. Budgets: a find by a six-level path within
// 1 us; a 2,000-object document read, checked and built within 10 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/document/document_source.h"
#include "platform/scene/world.h"
#include "platform/ui/layout.h"

namespace {

namespace fs = std::filesystem;

// A wide, deep tree like the house: ten roots, eight children per level.
void grow(pw::World& world, pw::GameObject* parent, int depth) {
    // depth is the number of levels still to add below parent: 2 gives 8 + 64 = 72 objects, and 5
    // gives 8 + 64 + 512 + 4096 + 32768 = 37448.
    if (depth == 0) return;
    for (int i = 0; i < 8; ++i)
        grow(world, world.createObject("node_" + std::to_string(i), parent), depth - 1);
}

void BM_FindSixLevelPath(benchmark::State& state) {
    pw::World world;
    for (int r = 0; r < 10; ++r) {
        pw::GameObject* root = world.createObject("root_" + std::to_string(r));
        // Only the last root grows five levels, which with its own name makes the six of the path;
        // the other nine stay small.
        grow(world, root, r == 9 ? 5 : 2);
    }
    // Takes the last-created name at every level, so a search that goes through siblings in
    // creation order has to pass all the others first.
    const std::string path = "root_9/node_7/node_7/node_7/node_7/node_7";
    for (auto _ : state) benchmark::DoNotOptimize(world.find(path));
}
BENCHMARK(BM_FindSixLevelPath);

// 2,000 objects: interface panels of images and texts with buttons bound by
// name, and 3D props with meshes, three levels deep.
fs::path writeHouseSizedScene() {
    // The process id keeps two runs at the same time out of each other's folder. Within one run
    // the benchmarks reuse the path, and each removes it when done.
    fs::path root = fs::temp_directory_path() / ("pw_doc_bench_" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "resources");
    std::ostringstream xml;
    xml << "<scene name=\"big\">\n<object name=\"Canvas\" layer=\"5\"><Canvas/>\n";
    // Counts objects as they are written, starting with Canvas. Each panel adds 1 + 24 * 2 = 49,
    // so the forty bring it to 1961, MainGame makes 1962, and the last loop adds 38 props to reach
    // 2000. New markup must update the count, or the size drifts.
    int count = 1;
    for (int p = 0; p < 40; ++p) {
        // Only panel_0 is written as active; the widget benchmark below picks its label from that
        // panel.
        xml << "<object name=\"panel_" << p << "\" active=\"" << (p ? "false" : "true") << "\">"
            << "<RectTransform anchorMin=\"0 0\" anchorMax=\"1 1\" size=\"0 0\"/><CanvasGroup "
               "alpha=\"1\"/>\n";
        ++count;
        for (int b = 0; b < 24; ++b) {
            xml << "<object name=\"btn_" << b << "\"><RectTransform pos=\"" << b * 10
                << " -40\" size=\"200 80\"/>"
                << "<Image sprite=\"State/white\" color=\"#ffffff\" fillAmount=\"0.5\" type=\"filled\"/>"
                << "<Button onClick=\"Image.SetNativeSize\"/>"
                << "<object name=\"label\"><RectTransform size=\"200 80\"/><Text text=\"Hello\" "
                   "fontSize=\"30\"/></object>"
                << "</object>\n";
            count += 2;
        }
        xml << "</object>\n";
    }
    xml << "</object>\n<object name=\"MainGame\">\n";
    ++count;
    for (; count < 2000; ++count)
        xml << "<object name=\"prop_" << count << "\" position=\"1 0 2\" euler=\"0 90 0\">"
            << "<MeshRenderer mesh=\"roundbox\" color=\"#c85a5a\"/></object>\n";
    xml << "</object>\n</scene>\n";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a caller reads the file.
    std::ofstream(root / "scenes" / "big.xml") << xml.str();
    return root;
}

void BM_BuildDocument2000Cold(benchmark::State& state) {
    fs::path root = writeHouseSizedScene();
    pw::World world;
    for (auto _ : state) {
        pw::DocumentSource source(root.string());  // read and parse every time
        // Declared inside the loop, so freeing the objects it holds at the end of each pass is
        // part of the measured time.
        std::vector<std::unique_ptr<pw::GameObject>> roots;
        std::string error;
        if (!source.buildScene(world, "big", roots, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(roots.data());
    }
    fs::remove_all(root);
}
BENCHMARK(BM_BuildDocument2000Cold)->Unit(benchmark::kMillisecond);

void BM_LoadScene2000(benchmark::State& state) {
    fs::path root = writeHouseSizedScene();
    pw::World world;
    // Installed once, ahead of the loop, so the passes share one world and one document set-up,
    // unlike the cold build above with its new source each time.
    pw::document::install(world, root.string());
    for (auto _ : state) {
        if (!world.loadSceneNow("big")) state.SkipWithError("load failed");
    }
    fs::remove_all(root);
}
BENCHMARK(BM_LoadScene2000)->Unit(benchmark::kMillisecond);

void BM_ScreenRectOfDeepWidget(benchmark::State& state) {
    fs::path root = writeHouseSizedScene();
    pw::World world;
    pw::document::install(world, root.string());
    world.loadSceneNow("big");
    // The last button of the active panel; its label sits four objects deep. The lookup is done
    // once, so the loop times only the rectangle.
    pw::GameObject* label = world.find("Canvas/panel_0/btn_23/label");
    pw::ui::ScreenRect r;
    for (auto _ : state) benchmark::DoNotOptimize(pw::ui::screenRect(*label, r));
    fs::remove_all(root);
}
BENCHMARK(BM_ScreenRectOfDeepWidget);

}  // namespace
