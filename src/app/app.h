#pragma once

namespace pawhouse::app {

// Parses the command line and runs the game (window, headless or automation).
int run(int argc, char** argv);

}  // namespace pawhouse::app
