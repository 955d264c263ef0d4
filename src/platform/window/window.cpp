/*
 * Opens an SDL window with an OpenGL context and turns SDL's event queue into the program's own
 * window events. Video starts on the first create, which then tries two kinds of context in turn
 * until one works. pollEvents drains the queue, passing each raw event to Input before translating
 * it, and tracks the minimized state as it goes. Events posted by postWindowEvent go through the
 * same queue and so take the same path as real ones.
 */
#include "platform/window/window.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/input/sdl_input.h"
#include "platform/log/log.h"

namespace pw {

namespace {

// A variable that is set but empty counts as no display.
bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

std::string keyName(SDL_Keycode code) {
    // Escape and the system back key share one name, so listeners handle both alike.
    if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) return "back";
    const char* name = SDL_GetKeyName(code);
    return name ? name : "";
}

}  // namespace

// Queues a synthetic event and returns true if SDL accepted it. That does not promise a
// WindowEvent: a Minimized posted while the window is already minimized is dropped by pollEvents.
bool postWindowEvent(WindowEvent::Type type) {
    SDL_Event e{};
    if (type == WindowEvent::Type::Quit) {
        e.type = SDL_QUIT;
        return SDL_PushEvent(&e) == 1;
    }
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    e.type = SDL_WINDOWEVENT;
    // Uses the window whose context is current on this thread, or 0 if there is none; pollEvents
    // does not look at the ID.
    e.window.windowID = w ? SDL_GetWindowID(w) : 0;
    switch (type) {
        case WindowEvent::Type::Minimized:
            e.window.event = SDL_WINDOWEVENT_MINIMIZED;
            break;
        case WindowEvent::Type::Restored:
            e.window.event = SDL_WINDOWEVENT_RESTORED;
            break;
        case WindowEvent::Type::FocusLost:
            e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            break;
        case WindowEvent::Type::FocusGained:
            e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
            break;
        // Other types, such as pointer and key events, cannot be posted this way.
        default:
            return false;
    }
    return SDL_PushEvent(&e) == 1;
}

// The hints and the environment variable are set before SDL_InitSubSystem because the video driver
// reads them as it starts. If video is already running, nothing is changed.
bool initVideo(std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    // Without a display, and with no driver chosen in the environment, rendering goes offscreen
    // instead of failing to start.
    if (!(chosen && *chosen) && !hasDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Desktop behaviour: no compositor bypass, keep the screensaver rules of the desktop.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Touches also arrive as mouse events, which is how they reach the pointer cases in
    // pollEvents; the mouse does not produce touches in return.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // The game takes no typed text, so the X input method needs no compose
    // table: parsing the locale's (thousands of lines) cost 10 to 15 ms of
    // every window start. A player's own choice of file is kept.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    return true;
}

// Returns null with the reason in `error` when no attempt succeeds. Test the pointer, not the
// string: if the first attempt fails and the second works, `error` still holds the first message.
std::unique_ptr<Window> Window::create(const WindowConfig& config, std::string& error) {
    if (!initVideo(error)) return nullptr;
    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
    // Hidden wins over fullscreen, here and in the stored state below.
    if (config.fullscreen && !config.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    struct Attempt {
        int profile, major, minor;
        bool gles;
    };
    // Desktop OpenGL 3.3 core comes first, with OpenGL ES 3.0 as the fallback.
    std::vector<Attempt> attempts{{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
                                  {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
    // PAWHOUSE_GL=gles tries the phones' API first, to check that the renderer keeps to it.
    if (const char* api = std::getenv("PAWHOUSE_GL"); api && std::string(api) == "gles")
        std::swap(attempts[0], attempts[1]);
    for (const Attempt& a : attempts) {
        // The attributes are global to SDL and are read when the window and its context are
        // created, so each attempt clears the last one's and sets its own before opening a window.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      config.width, config.height, flags);
        if (!w->window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            continue;
        }
        w->context_ = SDL_GL_CreateContext(w->window_);
        if (w->context_) {
            w->gles_ = a.gles;
            break;
        }
        error = std::string("cannot create an OpenGL context: ") + SDL_GetError();
        // The window was made for the attributes that failed, so the next attempt needs a new one.
        // Clearing the pointer also keeps the destructor from destroying it twice.
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
    }
    if (!w->context_) return nullptr;
    w->fullscreen_ = config.fullscreen && !config.hidden;
    // An interval of -1 asks for adaptive sync, where a late frame is shown at once; drivers that
    // refuse it get plain vertical sync. A hidden window does not wait at all.
    if (config.vsync && !config.hidden && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (config.hidden) SDL_GL_SetSwapInterval(0);
    SDL_SetWindowMinimumSize(w->window_, 320, 180);
    return w;
}

// The context goes before the window it was created for. Either may be null after a failed create.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
}

void Window::makeCurrent() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

// The flag changes just when the switch succeeds, so the next toggle starts from the real state.
void Window::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        PW_WARN("cannot switch fullscreen: %s", SDL_GetError());
        return;
    }
    fullscreen_ = on;
}

bool Window::minimized() const {
    return minimized_;
}

// SDL reports the pointer in window coordinates, while drawing uses pixels. A 1280 wide window
// with a 2560 pixel drawable gives a factor of 2; a zero window size gives 1.
glm::vec2 Window::pointerScale() const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const glm::ivec2 drawable = drawableSize();
    return {ww > 0 ? static_cast<float>(drawable.x) / ww : 1.0f,
            wh > 0 ? static_cast<float>(drawable.y) / wh : 1.0f};
}

void Window::waitEvent(int milliseconds) {
    // With a null event SDL leaves what arrived in the queue, so pollEvents still finds it.
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

void Window::pollEvents(std::vector<WindowEvent>& out, Input* input) {
    // Measured once, so every event of this batch uses the scale from before the queue was
    // drained.
    const glm::vec2 scale = pointerScale();
    // Left is 0, middle is 1, and the right button and any extra ones are 2.
    auto buttonIndex = [](Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_MIDDLE ? 1 : 2; };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (input) queueSdlEvent(*input, e, scale);
        WindowEvent ev;
        switch (e.type) {
            case SDL_QUIT:
                ev.type = WindowEvent::Type::Quit;
                out.push_back(ev);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        // Minimizing and hiding can both be reported for one change, so the flag
                        // lets through just the first.
                        if (!minimized_) {
                            minimized_ = true;
                            ev.type = WindowEvent::Type::Minimized;
                            out.push_back(ev);
                        }
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        // Showing or maximizing a window that was not minimized produces no
                        // Restored event.
                        if (minimized_) {
                            minimized_ = false;
                            ev.type = WindowEvent::Type::Restored;
                            out.push_back(ev);
                        }
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        ev.type = WindowEvent::Type::Resized;
                        // The size reported is in drawable pixels, the unit that pointer positions
                        // are scaled to, not the window coordinates carried by the SDL event.
                        ev.size = drawableSize();
                        out.push_back(ev);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        ev.type = WindowEvent::Type::FocusLost;
                        out.push_back(ev);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        ev.type = WindowEvent::Type::FocusGained;
                        out.push_back(ev);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                ev.type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Type::PointerDown
                                                        : WindowEvent::Type::PointerUp;
                ev.point = glm::vec2(e.button.x, e.button.y) * scale;
                ev.button = buttonIndex(e.button.button);
                out.push_back(ev);
                break;
            case SDL_MOUSEMOTION:
                ev.type = WindowEvent::Type::PointerMove;
                ev.point = glm::vec2(e.motion.x, e.motion.y) * scale;
                out.push_back(ev);
                break;
            case SDL_MOUSEWHEEL:
                ev.type = WindowEvent::Type::Wheel;
                ev.wheel = static_cast<float>(e.wheel.y);
                out.push_back(ev);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                ev.type = e.type == SDL_KEYDOWN ? WindowEvent::Type::KeyDown : WindowEvent::Type::KeyUp;
                ev.key = keyName(e.key.keysym.sym);
                ev.repeat = e.key.repeat != 0;
                // Repeats are ignored so that holding the key does not flip the mode back and
                // forth. The key event is still passed on afterwards, as it is for Alt+Enter.
                if (e.type == SDL_KEYDOWN && !ev.repeat && e.key.keysym.sym == SDLK_F11)
                    setFullscreen(!fullscreen_);
                if (e.type == SDL_KEYDOWN && !ev.repeat && e.key.keysym.sym == SDLK_RETURN &&
                    (e.key.keysym.mod & KMOD_ALT))
                    setFullscreen(!fullscreen_);
                out.push_back(ev);
                break;
            default:
                break;
        }
    }
}

}  // namespace pw
