#pragma once
// Start-up of a run: data folder and log file, the random generator, the wall
// clock and time zone, the saved progress, the content source, the host, the
// screen, then the start scene.
#include <string>

#include "app/options.h"

namespace pw {
class RecordingHost;
class World;
}  // namespace pw

namespace pawhouse::app {

struct Runtime {
    std::string dataDir;
    std::string assetsDir;
    std::uint64_t seed = 0;
    pw::RecordingHost* recordingHost = nullptr;  // automation runs only
};

// The data folder when --data-dir is not given: $XDG_DATA_HOME/pawhouse, else
// ~/.local/share/pawhouse.
std::string defaultDataDir();

// False with a message when the run cannot start (a bad --tz, say).
bool bootstrap(const Options& options, pw::World& world, Runtime& runtime, std::string& error);

// Loads --scene, else "loading"; a missing scene falls back to "house", then to
// an empty world, each step logged. Returns the name of the scene now loaded.
std::string loadStartScene(const Options& options, pw::World& world);

// The parts of start-up that need the store and document modules: the saved
// progress, the content source (with --skip-tutorial applied before the house
// builds), the language and the device reports.
void installContent(const Options& options, pw::World& world, Runtime& runtime);

// Closes the log file.
void shutdown();

}  // namespace pawhouse::app
