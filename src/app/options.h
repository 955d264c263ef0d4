#pragma once
// The command line of pawhouse.
#include <cstdint>
#include <optional>
#include <string>

namespace pawhouse::app {

struct Options {
    bool headless = false;
    bool automation = false;
    bool fullscreen = false;
    bool skipTutorial = false;
    bool help = false;
    int width = 0;  // 0: 1280x720 in a window, 1920x1080 headless
    int height = 0;
    std::string dataDir;   // empty: the XDG data folder
    std::string lang;      // "zh", "en" or empty (system language)
    std::string clock;     // YYYY-MM-DDTHH:MM:SS local, or empty (real clock)
    std::string timeZone;  // IANA zone or empty (system zone)
    std::optional<std::uint64_t> seed;
    std::string scene;            // start scene override (default "loading")
    std::string screenshot;       // --screenshot FILE: render one frame and exit
    std::string screenshotRooms;  // --screenshot-rooms DIR
    std::string gallery;          // --gallery DIR
    int frames = -1;              // --frames N: headless runs stop after N frames
    std::string assetsDir;        // --assets DIR: content root override (developers, tests)
    std::string logLevel;         // --log-level debug|info|warn|error (default info)
    std::string exportFile;       // --export FILE: write the profile to FILE and exit
    std::string importFile;       // --import FILE: replace the profile with FILE and exit
};

// Parses argv; false with a message for bad input.
bool parseOptions(int argc, char** argv, Options& options, std::string& error);
std::string usage();

}  // namespace pawhouse::app
