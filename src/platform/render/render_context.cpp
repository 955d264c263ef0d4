/*
 * Keeps one shared State with up to two renderers, one for the game window and one for a hidden
 * 64x64 window. acquireRenderer() prefers the window's, then the hidden one, and creates the
 * latter on first need. GL objects belong to a context, so a stored renderer is handed out or
 * released with its window made current first.
 */
#include "platform/render/render_context.h"

#include <memory>

#include "platform/log/log.h"
#include "platform/render/gl.h"
#include "platform/render/renderer.h"
#include "platform/window/window.h"

namespace pw::render {

namespace {

struct State {
    // Not owned: detachWindow() has to run while the window still exists.
    Window* window = nullptr;
    std::unique_ptr<Renderer> windowRenderer;
    std::unique_ptr<Window> hidden;
    std::unique_ptr<Renderer> hiddenRenderer;
    bool hiddenFailed = false;
    std::string hiddenError;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

Renderer* attachWindow(Window& window, std::string& error) {
    State& s = state();
    window.makeCurrent();
    auto r = std::make_unique<Renderer>();
    // The state changes only after init() succeeds, so a failed first attach still lets
    // acquireRenderer() turn to the hidden window.
    if (!r->init(window.gles(), error)) return nullptr;
    PW_INFO("renderer: %s, %s", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    s.window = &window;
    s.windowRenderer = std::move(r);
    return s.windowRenderer.get();
}

void detachWindow() {
    State& s = state();
    // The renderer's destructor deletes GL objects, which acts on whichever context is current.
    if (s.window) s.window->makeCurrent();
    s.windowRenderer.reset();
    s.window = nullptr;
}

Renderer* acquireRenderer(std::string& error) {
    State& s = state();
    if (s.window && s.windowRenderer) {
        s.window->makeCurrent();
        return s.windowRenderer.get();
    }
    if (s.hidden && s.hiddenRenderer) {
        s.hidden->makeCurrent();
        return s.hiddenRenderer.get();
    }
    if (s.hiddenFailed) {
        error = s.hiddenError;
        return nullptr;
    }
    WindowConfig config;
    config.hidden = true;
    config.width = 64;
    config.height = 64;
    config.resizable = false;
    s.hidden = Window::create(config, error);
    if (s.hidden) {
        auto r = std::make_unique<Renderer>();
        if (r->init(s.hidden->gles(), error)) {
            PW_INFO("off-screen renderer: %s, %s", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                    reinterpret_cast<const char*>(glGetString(GL_VERSION)));
            s.hiddenRenderer = std::move(r);
            return s.hiddenRenderer.get();
        }
        s.hidden.reset();
    }
    // Tried once: later captures report the same reason without retrying.
    s.hiddenFailed = true;
    s.hiddenError = error;
    PW_ERROR("no off-screen rendering: %s", error.c_str());
    return nullptr;
}

void releaseOffscreen() {
    State& s = state();
    if (s.hidden) s.hidden->makeCurrent();
    s.hiddenRenderer.reset();
    s.hidden.reset();
    // Gives the current context back to the game window, so that later GL calls reach it. A later
    // acquireRenderer() without a window may create the hidden one again.
    if (s.window) s.window->makeCurrent();
}

}  // namespace pw::render
