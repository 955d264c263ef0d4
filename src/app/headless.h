#pragma once
// The loops that run frames without a window.
#include "app/bootstrap.h"

namespace pawhouse::app {

constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

// One headless frame; a failure that escapes the game's guarded calls is
// logged and the run goes on.
void stepFrame(pw::World& world);

// Runs --frames N frames (or until interrupted) as fast as the CPU allows.
int runHeadless(const Options& options, pw::World& world);

// Serves automation requests from stdin, replies on the saved stdout, until
// "quit" or the end of stdin. Frames run only when a request asks for them.
int runAutomationHeadless(pw::World& world, Runtime& runtime);

// Serves automation requests between the frames of a window: stdin is read on
// a thread of its own, requests are answered on the main thread before a frame.
int runAutomationWindow(const Options& options, pw::World& world, Runtime& runtime);

// Sends stray writes to stdout over to stderr and returns a stream on the real
// stdout for the replies, so nothing but replies ever reaches it.
std::FILE* takeStdoutForReplies();

// Set by SIGINT / SIGTERM; loops end their frame and quit cleanly.
bool interrupted();
void installSignalHandlers();

}  // namespace pawhouse::app
