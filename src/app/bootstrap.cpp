/*
 * Takes a run from its options to a world ready for its first scene, and closes the log at the
 * end. The order in bootstrap matters: logging starts first so that later steps can report, and
 * installContent comes last because it uses the data folder, assets folder and screen size settled
 * before it. Results that outlive start-up are left in Runtime. A bad time zone or a missing
 * chosen assets folder stops the run with a message, while an unusable data folder is just logged.
 * loadStartScene has to follow bootstrap, since it asks the world for its content source.
 */
#include "app/bootstrap.h"

#include <cstdlib>
#include <filesystem>
#include <random>

#include "platform/host/host.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace pawhouse::app {
namespace {

constexpr std::size_t kLogFileBytes = 1024 * 1024;

// A folder that already exists keeps its permissions, since they are set only after
// create_directories has made one. On false the caller goes on without a log file.
bool prepareDataDir(const std::string& dir) {
    std::error_code ec;
    // The progress, its key and the log are nobody else's: a folder we make is the owner's only.
    if (!std::filesystem::exists(dir, ec) && std::filesystem::create_directories(dir, ec))
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    // ec still holds a failure from the steps above. A plain file at that path leaves it clear,
    // and is then caught by is_directory and reported as "not a folder".
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        PW_ERROR("cannot use the data folder %s: %s", dir.c_str(),
                 ec ? ec.message().c_str() : "not a folder");
        return false;
    }
    return true;
}

// The zone is set before the start time is converted, because fromLocal depends on it: 08:00 in
// Asia/Shanghai is 00:00 UTC.
bool setClock(const Options& o, pw::World& world, std::string& error) {
    pw::WallClock& clock = world.clock();
    if (!o.timeZone.empty() && !clock.setTimeZone(o.timeZone)) {
        error = "unknown time zone \"" + o.timeZone + "\" (--tz wants an IANA name such as Asia/Shanghai)";
        return false;
    }
    std::optional<pw::LocalDateTime> start;
    if (!o.clock.empty()) start = pw::LocalDateTime::parse(o.clock);
    // Headless runs keep their own time: the clock moves only with the frames.
    if (o.headless)
        clock.fixAt(start ? clock.fromLocal(*start) : pw::systemSeconds());
    else if (start)
        clock.setLocal(*start);
    return true;
}

// An empty or unknown name gives Info.
pw::LogLevel logLevelOf(const std::string& name) {
    if (name == "debug") return pw::LogLevel::Debug;
    if (name == "warn") return pw::LogLevel::Warning;
    if (name == "error") return pw::LogLevel::Error;
    return pw::LogLevel::Info;
}

}  // namespace

std::string defaultDataDir() {
    // A relative XDG_DATA_HOME is passed over, since it would make the folder depend on where the
    // program was started.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/pawhouse";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/pawhouse";
    return (std::filesystem::temp_directory_path() / "pawhouse").string();
}

bool bootstrap(const Options& o, pw::World& world, Runtime& rt, std::string& error) {
    pw::log::setMinLevel(logLevelOf(o.logLevel));
    rt.dataDir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
    if (prepareDataDir(rt.dataDir)) pw::log::openFile(rt.dataDir + "/pawhouse.log", kLogFileBytes);
    PW_INFO("pawhouse starting: data folder %s%s%s", rt.dataDir.c_str(), o.headless ? ", headless" : "",
            o.automation ? ", automation" : "");

    // Logged below whether given or drawn, so a run can be repeated with the same seed.
    rt.seed = o.seed ? *o.seed : std::random_device{}();
    pw::random::seed(rt.seed);
    PW_INFO("random seed %llu", static_cast<unsigned long long>(rt.seed));

    if (!setClock(o, world, error)) return false;
    PW_INFO("wall clock %s %s", world.clock().local().format().c_str(), world.clock().timeZoneName().c_str());

    if (o.automation) {
        auto host = std::make_unique<pw::RecordingHost>();
        // Taken before the move: setHost becomes the owner, and Runtime keeps a plain pointer that
        // must not be deleted or used after that host is gone.
        rt.recordingHost = host.get();
        pw::setHost(std::move(host));
    } else {
        pw::setHost(pw::makeDesktopHost());
    }

    const bool window = !o.headless;
    // Width and height fall back separately: a width of 800 with no height gives 800x720 in a
    // window and 800x1080 headless.
    world.screenSize = {o.width > 0 ? o.width : (window ? 1280 : 1920),
                        o.height > 0 ? o.height : (window ? 720 : 1080)};

    rt.assetsDir = o.assetsDir.empty() ? std::string(PAWHOUSE_ASSET_DIR) : o.assetsDir;
    std::error_code ec;
    if (!std::filesystem::is_directory(rt.assetsDir, ec)) {
        // A folder the user named must exist. The built-in one may be missing: the run goes on,
        // and loadStartScene can end with an empty world.
        if (!o.assetsDir.empty()) {
            error = "the assets folder " + rt.assetsDir + " does not exist";
            return false;
        }
        PW_ERROR("the assets folder %s is missing", rt.assetsDir.c_str());
    }
    installContent(o, world, rt);
    return true;
}

std::string loadStartScene(const Options& o, pw::World& world) {
    const std::string first = o.scene.empty() ? "loading" : o.scene;
    for (const std::string& name : {first, std::string("house")}) {
        pw::ContentSource* content = world.contentSource();
        if (!content || !content->hasScene(name)) {
            PW_WARN("start scene \"%s\" is not there", name.c_str());
            continue;
        }
        // A scene that is there but fails to load also moves on to the next candidate.
        if (world.loadSceneNow(name)) return name;
    }
    PW_WARN("starting with an empty world");
    return "";
}

void shutdown() {
    pw::log::closeFile();
}

}  // namespace pawhouse::app
