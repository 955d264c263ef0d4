/*
 * Turns a command line into one run of the program and its exit code. Bad options, help and
 * profile transfer end early, before a world exists. Otherwise bootstrap prepares the world and
 * runtime, the start scene is loaded unless room pictures or a gallery are asked for, and one
 * runner takes over until it returns its code. The order of the tests decides which runner wins
 * when several options are set, with the plain window as the last resort.
 */
#include "app/app.h"

#include <cstdio>

#include "app/bootstrap.h"
#include "app/headless.h"
#include "app/options.h"
#include "app/profile_transfer.h"
#include "app/window_runner.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace pawhouse::app {

int run(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "pawhouse: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    installSignalHandlers();
    if (!options.exportFile.empty() || !options.importFile.empty()) {
        const std::string dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
        std::string message;
        // Export is chosen whenever its file is given, so an import file beside it is not read
        // here.
        const int code = options.exportFile.empty() ? runImport(dataDir, options.importFile, message)
                                                    : runExport(dataDir, options.exportFile, message);
        std::fprintf(code == 0 ? stdout : stderr, "pawhouse: %s\n", message.c_str());
        return code;
    }

    // The block below limits the life of the world and the runtime: after a run both are destroyed
    // before the final shutdown(), while code outlives them to be returned.
    int code = 0;
    {
        pw::World world;
        Runtime runtime;
        if (!bootstrap(options, world, runtime, error)) {
            PW_ERROR("%s", error.c_str());
            shutdown();
            return 2;
        }
        // The room pictures use a cat of their own: the player's house is not started.
        if (options.screenshotRooms.empty() && options.gallery.empty()) loadStartScene(options, world);
        if (!options.screenshot.empty()) {
            code = runScreenshot(options, world);
        } else if (!options.screenshotRooms.empty()) {
            code = runRoomScreenshots(options, world);
        } else if (!options.gallery.empty()) {
            code = runGallery(options, world);
        } else if (options.automation && options.headless) {
            // Automation with headless is tested before either option alone. Moved further down,
            // this case would be taken by the window driver or the plain headless run.
            code = runAutomationHeadless(world, runtime);
        } else if (options.automation) {
            code = runAutomationWindow(options, world, runtime);
        } else if (options.headless) {
            code = runHeadless(options, world);
        } else {
            // Ctrl-C or a kill ends the game as closing its window does.
            WindowHooks hooks;
            hooks.quitRequested = [] { return interrupted(); };
            code = runWindow(options, world, hooks);
        }
        PW_INFO("pawhouse stopped after %lld frames (exit code %d)", world.time().frameCount, code);
    }
    shutdown();
    return code;
}

}  // namespace pawhouse::app
