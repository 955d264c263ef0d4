#pragma once
// The game in a real window: SDL events into the input service, the world
// stepped in real time at the display's pace (60 frames a second where there
// is no vsync), then drawn. Minimising is going to the background (the world
// stops ticking), restoring is coming back; closing the window quits and lets
// every component save what it must.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "app/options.h"

namespace pw {
class World;
}

namespace pawhouse::app {

struct WindowHooks {
    // Called once a frame before the world steps (the automation driver serves
    // its requests here).
    std::function<void(pw::World&)> beforeFrame;
    // Return true to leave the loop as if the window were closed.
    std::function<bool()> quitRequested;
};

// Runs until the window is closed; the process exit code (0, or 1 when no
// window can be opened, with the reason logged).
int runWindow(const Options& options, pw::World& world, const WindowHooks& hooks = {});

// --screenshot FILE: one frame of the world rendered off-screen at the options'
// size (1280x720 by default) and written as PNG; 0 on success, 1 with the reason logged.
int runScreenshot(const Options& options, pw::World& world);

// --screenshot-rooms DIR: one PNG per room (and the bathtub view) of the house,
// each from its fixed view; 0 when all were written.
int runRoomScreenshots(const Options& options, pw::World& world);
// The house loaded with a cat of the pictures' own and every room shot into dir
// as prefix + "<room id>_<name>.png"; 0 when all were written. The house is left
// in the living room.
int shootRooms(pw::World& world, const std::string& dir, glm::ivec2 size, const std::string& prefix);

// --gallery DIR: every room, every panel and the cat in each animation state.
int runGallery(const Options& options, pw::World& world);

}  // namespace pawhouse::app
