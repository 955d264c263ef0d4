#pragma once
// The GL context the renderer draws with: the game window's when there is one,
// else a hidden off-screen context made on first need (headless captures).
#include <string>

namespace pw {
class Window;
}

namespace pw::render {

class Renderer;

// Makes the renderer for a window's context (the windowed loop calls it once).
Renderer* attachWindow(Window& window, std::string& error);
// Drops the window's renderer before its context goes.
void detachWindow();
// The renderer of the window, or of a hidden context made now; null with a reason
// when no GL context can be had.
Renderer* acquireRenderer(std::string& error);
// Frees the hidden context, if one was made.
void releaseOffscreen();

}  // namespace pw::render
