#include <gtest/gtest.h>

#include "app/window_runner.h"
#include "platform/reflect/reflect.h"
#include "platform/render/render_context.h"
#include "platform/scene/world.h"
#include "platform/window/window.h"
#include "render_support.h"

namespace {

class Lifecycle : public pw::Component {
    PW_COMPONENT(Lifecycle)
public:
    int updates = 0;
    std::vector<std::string> events;
    void update() override { ++updates; }
    void onApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
    void onApplicationQuit() override { events.push_back("quit"); }
};
PW_REFLECT(Lifecycle) {}

// The windowed loop as the desktop drives it: frames run, minimising stops the
// ticks and is the app going to the background, restoring brings it back, and
// closing the window quits after telling every component.
TEST(RenderWindow, MinimiseRestoreAndCloseAreTheAppLifecycle) {
    std::string why;
    if (!pw::render::acquireRenderer(why)) GTEST_SKIP() << "no OpenGL context: " << why;
    pw::World world;
    rendertest::buildRoom(world);
    rendertest::addCamera(world, {0.5f, 2.6f, -3.2f}, {22, 0, 0});
    auto* probe = world.createObject("probe")->addComponent<Lifecycle>();

    int frames = 0, updatesWhenMinimised = -1, updatesWhenRestored = -1, iterationsInBackground = 0;
    pawhouse::app::WindowHooks hooks;
    hooks.beforeFrame = [&](pw::World&) {
        ++frames;
        if (frames == 3) pw::postWindowEvent(pw::WindowEvent::Type::Minimized);
        if (frames == 8) pw::postWindowEvent(pw::WindowEvent::Type::Quit);
    };
    hooks.quitRequested = [&] {
        if (world.paused()) {
            if (updatesWhenMinimised < 0) updatesWhenMinimised = probe->updates;
            // Stay in the background for a few turns of the loop, then come back.
            if (++iterationsInBackground == 3) {
                updatesWhenRestored = probe->updates;
                pw::postWindowEvent(pw::WindowEvent::Type::Restored);
            }
        }
        return frames > 100;  // a safety stop: the test fails below if it is reached
    };
    pawhouse::app::Options options;
    options.width = 320;
    options.height = 180;
    ASSERT_EQ(pawhouse::app::runWindow(options, world, hooks), 0);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_EQ(frames, 8);
    // No frame ran while minimised, and every frame before and after did.
    EXPECT_GT(updatesWhenMinimised, 0);
    EXPECT_EQ(updatesWhenRestored, updatesWhenMinimised);
    EXPECT_EQ(iterationsInBackground, 3);
    EXPECT_EQ(probe->updates - updatesWhenRestored, 8 - 3);
}

}  // namespace
