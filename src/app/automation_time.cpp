// Requests that move time: step, clock, pause, resume.
#include <cmath>
#include <filesystem>

#include "app/automation.h"
#include "app/json_value.h"
#include "platform/scene/world.h"

namespace pawhouse::app {
namespace {

using nlohmann::json;

// About two days of game time in one request; longer runs take several.
constexpr long long kMaxFrames = 10'000'000;

// The clock shows years 1 to 9999 (UTC seconds from 1970); beyond them the
// calendar conversions have no answer.
constexpr double kEarliestClock = -62135596800.0;
constexpr double kLatestClock = 253402300799.0;

// The zone's IANA name; for the system zone, the one /etc/localtime points at.
std::string zoneName(const pw::WallClock& clock) {
    std::string name = clock.timeZoneName();
    if (name != "system") return name;
    std::error_code ec;
    const std::string target = std::filesystem::read_symlink("/etc/localtime", ec).string();
    const auto at = target.find("zoneinfo/");
    return ec || at == std::string::npos ? name : target.substr(at + 9);
}

json clockJson(pw::World& w) {
    return {{"now", w.clock().local().format()}, {"tz", zoneName(w.clock())}};
}

}  // namespace

void addTimeCommands(CommandTable& t) {
    t["step"] = [](Automation& a, const Request& r) -> json {
        long long frames = 0;
        if (r.has("frames") && r.has("seconds"))
            throw RequestError("give either \"frames\" or \"seconds\", not both");
        if (r.has("frames")) {
            frames = r.integer("frames", 0, kMaxFrames);
        } else if (r.has("seconds")) {
            const double s = r.number("seconds");
            if (s < 0) throw RequestError("argument \"seconds\" must not be negative");
            const double n = s / a.frameSeconds();
            if (n > static_cast<double>(kMaxFrames)) throw RequestError("too many seconds for one step");
            frames = std::llround(n);
        } else {
            throw RequestError("missing argument \"frames\" or \"seconds\"");
        }
        a.runFrames(frames);
        // Frame times add up in binary; microseconds are what a script can use.
        const double time = std::round(a.world().time().time * 1e6) / 1e6;
        return {{"frames", frames}, {"time", time}};
    };
    t["clock"] = [](Automation& a, const Request& r) -> json {
        pw::WallClock& clock = a.world().clock();
        if (r.has("set") && r.has("advance"))
            throw RequestError("give either \"set\" or \"advance\", not both");
        std::optional<pw::LocalDateTime> when;
        if (r.has("set")) {
            const std::string text = r.string("set");
            when = pw::LocalDateTime::parse(text);
            if (!when)
                throw RequestError("\"set\" must be a local time YYYY-MM-DDTHH:MM:SS, not \"" + text + "\"");
        }
        double advance = 0;
        if (r.has("advance")) advance = r.number("advance");
        // A refused request leaves the clock as it was, zone included.
        const std::string previousZone = clock.timeZoneName();
        if (r.has("tz")) {
            const std::string zone = r.string("tz");
            if (zone.empty() || zone.find("..") != std::string::npos || !clock.setTimeZone(zone))
                throw RequestError("unknown time zone \"" + zone + "\"");
        }
        const double target = (when ? clock.fromLocal(*when) : clock.now()) + advance;
        if (!(target >= kEarliestClock && target <= kLatestClock)) {
            if (r.has("tz")) clock.setTimeZone(previousZone == "system" ? "" : previousZone);
            throw RequestError(std::string(r.has("advance") ? "\"advance\"" : "\"set\"") +
                               " would take the clock outside the years 1 to 9999");
        }
        if (when) clock.setLocal(*when);
        if (advance != 0) clock.advance(advance);
        return clockJson(a.world());
    };
    t["pause"] = [](Automation& a, const Request&) -> json {
        a.world().sendApplicationPause(true);
        return {{"paused", true}};
    };
    t["resume"] = [](Automation& a, const Request&) -> json {
        a.world().sendApplicationPause(false);
        return {{"paused", false}};
    };
}

}  // namespace pawhouse::app
