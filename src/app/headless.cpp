#include "app/headless.h"

#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/automation.h"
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

void installSignalHandlers() {
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    // A script that goes away must not kill us in the middle of a write.
    std::signal(SIGPIPE, SIG_IGN);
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
    for (long long k = 0; (frames < 0 || k < frames) && !interrupted(); ++k)
        world.step(kHeadlessFrameSeconds);
    world.sendApplicationQuit();
    PW_INFO("headless run ended after %lld frames", static_cast<long long>(world.time().frameCount));
    return 0;
}

int runAutomationHeadless(pw::World& world, Runtime& rt) {
    std::FILE* out = takeStdoutForReplies();
    FrameDriver frames{[&world] { world.step(kHeadlessFrameSeconds); }, kHeadlessFrameSeconds};
    Automation driver(world, frames, rt.recordingHost);
    std::string line;
    while (!driver.quitRequested() && !interrupted() && std::getline(std::cin, line)) {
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

}  // namespace pawhouse::app
