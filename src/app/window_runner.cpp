#include "app/window_runner.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/memory/resident.h"
#include "platform/render/capture.h"
#include "platform/render/page_prefetch.h"
#include "platform/render/render_context.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_library.h"
#include "platform/scene/world.h"
#include "platform/window/window.h"

namespace pawhouse::app {

namespace {

constexpr double kFramePace = 1.0 / 60.0;
// A frame never advances the game by more than this: a long stall (a dragged
// window, a debugger) is not replayed as one huge step.
constexpr double kMaxStep = 0.1;

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Two seconds show which atlas pages a scene draws (and, later, which it has
// stopped drawing: a closed panel's, the puzzle's once the jigsaw is done).
constexpr int kSceneSettleFrames = 120;

// Blocks of this size and more (atlas pages, their textures) are mapped on their
// own, so the memory goes back to the system when they are let go; smaller ones,
// as every frame makes, stay in the heap as before.
constexpr int kOwnMappingBytes = 4 << 20;

// Code and constants of the program and its libraries that are not in use
// stop counting as resident (the GL driver's compiler is the largest share).
void releaseCode(const char* when) {
    const double start = now();
    const std::size_t bytes = pw::memory::releaseReadOnlyPages();
    PW_DEBUG("%s: %zu MiB of read-only mappings given back in %.2f ms", when, bytes >> 20,
             (now() - start) * 1000.0);
}

// Every two seconds of a scene: the textures of pages not drawn in that time
// (the last scene's art, a closed panel's) are let go, and the heap and the code
// pages give back what start-up, the last scene or a new shader's compiling left.
void settleScene(pw::render::Renderer& renderer, const std::string& scene) {
    const int released = renderer.textures().releaseUnused(pw::render::sprites());
    renderer.textures().markUnused();
    malloc_trim(0);
    releaseCode("scene settled");
    if (released > 0)
        PW_DEBUG("scene \"%s\": %d atlas page(s) it no longer draws let go", scene.c_str(), released);
}

// Milliseconds since the process started (Linux), or -1 where that cannot be read.
double msSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::ifstream uptime("/proc/uptime");
    std::string line;
    double up = 0;
    if (!std::getline(stat, line) || !(uptime >> up)) return -1;
    // The start time is field 22, counted after the command name's closing parenthesis.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 22 && rest >> field; ++i) {
    }
    unsigned long long start = 0;
    if (!(rest >> start)) return -1;
    return (up - static_cast<double>(start) / static_cast<double>(sysconf(_SC_CLK_TCK))) * 1000.0;
}

}  // namespace

int runWindow(const Options& options, pw::World& world, const WindowHooks& hooks) {
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    mallopt(M_TRIM_THRESHOLD, 2 * kOwnMappingBytes);
    pw::WindowConfig config;
    config.title = "Pawhouse";
    config.width = options.width > 0 ? options.width : 1280;
    config.height = options.height > 0 ? options.height : 720;
    config.fullscreen = options.fullscreen;
    // The pages of the first screen are decoded while the window and its GL open.
    pw::render::prefetchPagesShown(world);
    std::string error;
    std::unique_ptr<pw::Window> window = pw::Window::create(config, error);
    if (!window) {
        PW_ERROR("cannot open the game window: %s", error.c_str());
        return 1;
    }
    // Loading the GL driver touched its whole relocation table and initialisers.
    releaseCode("window open");
    pw::render::Renderer* renderer = pw::render::attachWindow(*window, error);
    if (!renderer) {
        PW_ERROR("cannot draw in the game window: %s", error.c_str());
        return 1;
    }
    // Compiling the shaders touched the driver's compiler.
    releaseCode("renderer ready");
    pw::audio::beginInitialize(pw::audio::BackendKind::Mixer);
    bool audioPending = true;

    pw::Input& input = world.service<pw::Input>();
    std::vector<pw::WindowEvent> events;
    bool quit = false;
    bool background = false;
    bool firstFrameShown = false;
    std::string shownScene;
    int framesInScene = 0;
    double last = now();
    while (!quit) {
        const double frameStart = now();
        events.clear();
        // In the background the game hears nothing, like a phone app.
        window->pollEvents(events, background ? nullptr : &input);
        for (const pw::WindowEvent& e : events) {
            using T = pw::WindowEvent::Type;
            switch (e.type) {
                case T::Quit:
                    quit = true;
                    break;
                case T::Minimized:
                    if (!background) {
                        background = true;
                        input.queueReleaseAll();
                        pw::audio::backend().pauseAll(true);
                        world.sendApplicationPause(true);
                    }
                    break;
                case T::Restored:
                    if (background) {
                        background = false;
                        pw::audio::backend().pauseAll(false);
                        world.sendApplicationPause(false);
                        last = now();
                    }
                    break;
                case T::FocusLost:
                    // Held buttons and keys will never be released to us: let go of them.
                    input.queueReleaseAll();
                    break;
                default:
                    break;
            }
        }
        if (!quit && ((hooks.quitRequested && hooks.quitRequested()) || world.quitRequested())) quit = true;
        if (quit) break;
        if (background) {
            // Like a phone app in the background: no ticks, no drawing.
            window->waitEvent(100);
            continue;
        }
        if (audioPending) audioPending = !pw::audio::finishInitialize();
        if (hooks.beforeFrame) hooks.beforeFrame(world);
        const glm::ivec2 size = window->drawableSize();
        world.screenSize = size;
        const double t = now();
        world.step(std::min(kMaxStep, std::max(0.0, t - last)));
        last = t;
        if (world.sceneName() != shownScene) {
            shownScene = world.sceneName();
            framesInScene = 0;
            renderer->textures().markUnused();
        }
        renderer->renderWorld(world, size);
        window->swap();
        if (++framesInScene % kSceneSettleFrames == 0) settleScene(*renderer, shownScene);
        if (!firstFrameShown) {
            firstFrameShown = true;
            PW_INFO("first frame on screen %.0f ms after start (%dx%d)", msSinceProcessStart(), size.x,
                    size.y);
        }
        // A scene's first frame compiled what it draws: the compiler's pages go back at once.
        if (framesInScene == 1) releaseCode("scene shown");
        // Without vsync (or when it is ignored) keep to 60 frames a second.
        const double spent = now() - frameStart;
        if (spent < kFramePace)
            std::this_thread::sleep_for(std::chrono::duration<double>(kFramePace - spent - 0.0005));
    }
    world.sendApplicationQuit();
    pw::render::detachWindow();
    pw::audio::shutdown();
    return 0;
}

int runScreenshot(const Options& options, pw::World& world) {
    const glm::ivec2 size{options.width > 0 ? options.width : 1280,
                          options.height > 0 ? options.height : 720};
    world.screenSize = size;
    world.step(1.0 / 60.0);
    std::string error;
    if (!pw::render::captureScreenshot(world, options.screenshot, size, error)) {
        PW_ERROR("screenshot failed: %s", error.c_str());
        return 1;
    }
    PW_INFO("screenshot written to %s (%dx%d)", options.screenshot.c_str(), size.x, size.y);
    return 0;
}

}  // namespace pawhouse::app
