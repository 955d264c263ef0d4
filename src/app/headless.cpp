#include "app/headless.h"

#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <deque>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "app/automation.h"
#include "app/window_runner.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace pawhouse::app {
namespace {

volatile std::sig_atomic_t g_interrupted = 0;

void onSignal(int) {
    g_interrupted = 1;
}

}  // namespace

bool interrupted() {
    return g_interrupted != 0;
}

void stepFrame(pw::World& world) {
    // Game code is guarded call by call; this catches what slips past (a
    // service's own phase) so one bad frame never ends the run.
    try {
        world.step(kHeadlessFrameSeconds);
    } catch (const std::exception& e) {
        PW_ERROR("the frame failed: %s", e.what());
    }
}

void installSignalHandlers() {
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    // A script that goes away must not kill us in the middle of a write.
    std::signal(SIGPIPE, SIG_IGN);
    // A file-size limit is a full disk to the store, not a reason to die.
    std::signal(SIGXFSZ, SIG_IGN);
}

std::FILE* takeStdoutForReplies() {
    std::fflush(stdout);
    const int fd = dup(STDOUT_FILENO);
    if (fd < 0) return stdout;
    dup2(STDERR_FILENO, STDOUT_FILENO);
    std::FILE* out = fdopen(fd, "w");
    return out ? out : stdout;
}

int runHeadless(const Options& o, pw::World& world) {
    const long long frames = o.frames;
    for (long long k = 0; (frames < 0 || k < frames) && !interrupted() && !world.quitRequested(); ++k)
        stepFrame(world);
    world.sendApplicationQuit();
    PW_INFO("headless run ended after %lld frames", static_cast<long long>(world.time().frameCount));
    return 0;
}

int runAutomationHeadless(pw::World& world, Runtime& rt) {
    std::FILE* out = takeStdoutForReplies();
    FrameDriver frames{[&world] { stepFrame(world); }, kHeadlessFrameSeconds};
    Automation driver(world, frames, rt.recordingHost);
    std::string line;
    while (!driver.quitRequested() && !world.quitRequested() && !interrupted() &&
           std::getline(std::cin, line)) {
        if (auto reply = driver.handle(line)) {
            std::fputs(reply->c_str(), out);
            std::fputc('\n', out);
            std::fflush(out);
        }
    }
    // The end of stdin (or a signal) quits as "quit" does.
    if (!driver.quitRequested()) world.sendApplicationQuit();
    return 0;
}

int runAutomationWindow(const Options& options, pw::World& world, Runtime& rt) {
    std::FILE* out = takeStdoutForReplies();
    // Frames a request asks for run back to back at the fixed step, between two
    // frames of the window.
    FrameDriver frames{[&world] { stepFrame(world); }, kHeadlessFrameSeconds};
    Automation driver(world, frames, rt.recordingHost);

    struct Inbox {
        std::mutex mutex;
        std::deque<std::string> lines;
        bool closed = false;
    };
    auto inbox = std::make_shared<Inbox>();
    std::thread([inbox] {
        std::string line;
        while (std::getline(std::cin, line)) {
            std::lock_guard lock(inbox->mutex);
            inbox->lines.push_back(std::move(line));
        }
        std::lock_guard lock(inbox->mutex);
        inbox->closed = true;
    }).detach();

    bool inputClosed = false;
    WindowHooks hooks;
    hooks.beforeFrame = [&](pw::World&) {
        for (;;) {
            std::string line;
            {
                std::lock_guard lock(inbox->mutex);
                if (inbox->lines.empty()) {
                    inputClosed = inbox->closed;
                    return;
                }
                line = std::move(inbox->lines.front());
                inbox->lines.pop_front();
            }
            if (auto reply = driver.handle(line)) {
                std::fputs(reply->c_str(), out);
                std::fputc('\n', out);
                std::fflush(out);
            }
            if (driver.quitRequested()) return;
        }
    };
    hooks.quitRequested = [&] { return driver.quitRequested() || inputClosed || interrupted(); };
    return runWindow(options, world, hooks);
}

}  // namespace pawhouse::app
