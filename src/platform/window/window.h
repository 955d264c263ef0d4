#pragma once
// The SDL window with its OpenGL context, and the events it reports in a form
// the rest of the engine can use without SDL. Pointer positions are drawable
// pixels with the origin at the top left.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace pw {

class Input;

struct WindowConfig {
    std::string title = "Pawhouse";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool hidden = false;  // an off-screen context for captures
    bool vsync = true;
};

struct WindowEvent {
    enum class Type {
        Quit,
        Minimized,
        Restored,
        Resized,
        FocusLost,
        FocusGained,
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        Wheel,
    };
    Type type = Type::Quit;
    glm::vec2 point{0.0f};  // pointer events
    int button = 0;         // 0 left (the finger), 1 middle, 2 right
    std::string key;        // key events: "back" for Esc, else SDL's key name ("F11", "Space", "A")
    bool repeat = false;
    glm::ivec2 size{0};  // Resized: the new drawable size
    float wheel = 0.0f;
};

class Window {
public:
    // Opens a window with an OpenGL 3.3 core context (GLES 3.0 where desktop GL is
    // missing); null with a reason when neither can be had.
    static std::unique_ptr<Window> create(const WindowConfig& config, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Appends what happened since the last call. F11 toggles fullscreen here and
    // is still reported. input, when given, is fed every pointer and key event
    // first, at this window's pointer scale.
    void pollEvents(std::vector<WindowEvent>& out, Input* input = nullptr);
    // Drawable pixels per window coordinate (above 1 on high-density screens).
    glm::vec2 pointerScale() const;
    // Sleeps until an event comes or the time runs out (for a minimised window).
    void waitEvent(int milliseconds);
    void swap();
    void makeCurrent();

    glm::ivec2 drawableSize() const;
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    bool minimized() const;
    bool gles() const { return gles_; }
    SDL_Window* handle() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool gles_ = false;
    bool minimized_ = false;
};

// Posts what the desktop would send to the game's window (minimise, restore,
// close), for the automation driver and tests; false when it cannot be queued.
bool postWindowEvent(WindowEvent::Type type);

// Starts SDL's video once per process. Without a display (no DISPLAY or
// WAYLAND_DISPLAY and no SDL_VIDEODRIVER chosen) it uses the off-screen driver.
bool initVideo(std::string& error);

}  // namespace pw
