/*
 * Parses the command line into Options and supplies the help text. parseOptions walks argv once
 * from left to right, splits off an inline value, then finds the option in one chain of
 * comparisons; the lambdas value and flag enforce whether it takes a value. The first problem ends
 * the walk with false and a message in error, and o keeps whatever was set before it. When an
 * option is repeated, the later one wins.
 */
#include "app/options.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "platform/time/clock.h"

namespace pawhouse::app {
namespace {

constexpr int kFirstClockYear = 1970;
// The last year that fits whole, since the 32-bit range runs out early in the next one.
constexpr int kLastClockYear = 2037;

// Succeeds only if the entire text is a decimal integer within lo and hi, both included.
// from_chars stops at the first character it can't use, so "12px" leaves ptr at the p and fails.
// Empty text, a leading space or plus sign, and numbers too large for long long give an error
// code. out is written only on success.
bool parseInt(std::string_view text, long long lo, long long hi, long long& out) {
    long long v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

}  // namespace

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view inlineValue;
        bool hasInline = false;
        // Only arguments with two dashes are split, so "-h=1" stays whole and ends up as an
        // unknown option. The first equals sign divides: "--export=a=b" gives the value "a=b".
        if (arg.rfind("--", 0) == 0) {
            if (auto eq = arg.find('='); eq != std::string_view::npos) {
                inlineValue = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                hasInline = true;
            }
        }
        // Flags that take a value accept "--flag value" and "--flag=value".
        auto value = [&](std::string_view& out) {
            // An inline value counts even when it is empty, as in "--scene=", which is why several
            // branches below test for an empty v.
            if (hasInline) {
                out = inlineValue;
                return true;
            }
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            // Moves the loop's own index, so the value is not read again as an option. The next
            // argument is taken as it stands, dashes included: "--scene --headless" sets the scene
            // to "--headless" and leaves the headless flag alone.
            out = argv[++i];
            return true;
        };
        auto flag = [&](bool& out) {
            // Flags can only be switched on. "--headless=0" is refused rather than read as either
            // on or off.
            if (hasInline) {
                error = std::string(arg) + " takes no value";
                return false;
            }
            out = true;
            return true;
        };
        std::string_view v;
        long long n = 0;
        if (arg == "--help" || arg == "-h") {
            // Only records the wish; parsing goes on, so a bad option after --help still makes the
            // call fail.
            if (!flag(o.help)) return false;
        } else if (arg == "--headless") {
            if (!flag(o.headless)) return false;
        } else if (arg == "--automation") {
            if (!flag(o.automation)) return false;
        } else if (arg == "--fullscreen") {
            if (!flag(o.fullscreen)) return false;
        } else if (arg == "--skip-tutorial") {
            if (!flag(o.skipTutorial)) return false;
        } else if (arg == "--width" || arg == "--height") {
            if (!value(v)) return false;
            // The upper limit also guarantees that the cast to int below loses nothing.
            if (!parseInt(v, 1, 16384, n)) {
                error = std::string(arg) + " must be a whole number of pixels from 1 to 16384, not \"" +
                        std::string(v) + "\"";
                return false;
            }
            (arg == "--width" ? o.width : o.height) = static_cast<int>(n);
        } else if (arg == "--data-dir") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--data-dir needs a folder";
                return false;
            }
            o.dataDir = v;
        } else if (arg == "--assets") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--assets needs a folder";
                return false;
            }
            o.assetsDir = v;
        } else if (arg == "--log-level") {
            if (!value(v)) return false;
            // The comparison is exact, so "Info" is refused.
            if (v != "debug" && v != "info" && v != "warn" && v != "error") {
                error = "--log-level must be debug, info, warn or error, not \"" + std::string(v) + "\"";
                return false;
            }
            o.logLevel = v;
        } else if (arg == "--lang") {
            if (!value(v)) return false;
            if (v != "zh" && v != "en") {
                error = "--lang must be zh or en, not \"" + std::string(v) + "\"";
                return false;
            }
            o.lang = v;
        } else if (arg == "--clock") {
            if (!value(v)) return false;
            const auto when = pw::LocalDateTime::parse(std::string(v));
            // The format is tested before the year, because when holds nothing to look at if
            // parsing failed.
            if (!when) {
                error = "--clock must be a local time YYYY-MM-DDTHH:MM:SS, not \"" + std::string(v) + "\"";
                return false;
            }
            // Saved stamps are 32-bit seconds from 1970: they end in January 2038.
            if (when->year < kFirstClockYear || when->year > kLastClockYear) {
                error = "--clock must lie in the years " + std::to_string(kFirstClockYear) + " to " +
                        std::to_string(kLastClockYear) +
                        " (saved times count seconds from 1970 and end in 2038), not \"" + std::string(v) +
                        "\"";
                return false;
            }
            // Stores the text, not the parsed time; parsing serves here only as a check.
            o.clock = v;
        } else if (arg == "--tz") {
            if (!value(v)) return false;
            // As with --clock, the name is checked here but stored as text.
            if (!pw::WallClock::isZoneName(std::string(v))) {
                error = "unknown time zone \"" + std::string(v) +
                        "\" (--tz wants an IANA name such as Asia/Shanghai)";
                return false;
            }
            o.timeZone = v;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            // Parsed apart from parseInt, whose long long would refuse the upper half of the
            // range, from 9223372036854775808 on. With an unsigned target from_chars accepts no
            // minus sign, so "-1" is an error and does not wrap around.
            std::uint64_t s = 0;
            auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
            if (v.empty() || ec != std::errc() || ptr != v.data() + v.size()) {
                error = "--seed must be a whole number from 0 to 18446744073709551615, not \"" +
                        std::string(v) + "\"";
                return false;
            }
            o.seed = s;
        } else if (arg == "--scene") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--scene needs a scene name";
                return false;
            }
            o.scene = v;
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            // Zero is valid and makes runHeadless step no frames. Negative counts are refused
            // because runHeadless takes a negative o.frames to mean no limit; that is had by
            // leaving the option out. The upper bound fits an int.
            if (!parseInt(v, 0, 1'000'000'000, n)) {
                error = "--frames must be a whole number of frames, not \"" + std::string(v) + "\"";
                return false;
            }
            o.frames = static_cast<int>(n);
        } else if (arg == "--export" || arg == "--import") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = std::string(arg) + " needs a file";
                return false;
            }
            (arg == "--export" ? o.exportFile : o.importFile) = v;
            // Tested after each assignment, so the clash is caught whichever of the two comes
            // first. Giving --export twice is no clash: the second file replaces the first.
            if (!o.exportFile.empty() && !o.importFile.empty()) {
                error = "give either --export or --import, not both";
                return false;
            }
        } else if (arg == "--screenshot") {
            if (!value(v)) return false;
            o.screenshot = v;
        } else if (arg == "--screenshot-rooms") {
            if (!value(v)) return false;
            o.screenshotRooms = v;
        } else if (arg == "--gallery") {
            if (!value(v)) return false;
            o.gallery = v;
        } else {
            // Quotes argv[i] instead of arg, so the message shows what was typed, with any
            // "=value" part that was cut off. The index still points at it, because value has not
            // been called on this path.
            error = "unknown option \"" + std::string(argv[i]) + "\" (see --help)";
            return false;
        }
    }
    return true;
}

// The raw string keeps its line breaks and column spacing exactly as laid out here. It is written
// by hand, apart from the chain in parseOptions, so a new option or a changed limit has to be
// entered in both places.
std::string usage() {
    return R"(Usage: pawhouse [options]

  --lang zh|en            interface language (default: the system language)
  --fullscreen            start in fullscreen (F11 toggles it)
  --width W --height H    window or screen size in pixels
                          (default 1280x720 in a window, 1920x1080 headless)
  --data-dir DIR          where progress, the key file, photos and the log live
                          (default: $XDG_DATA_HOME/pawhouse or ~/.local/share/pawhouse)

Moving your kitten to another machine:
  --export FILE           write the saved progress to FILE (JSON, readable,
                          in the clear) and exit
  --import FILE           replace the saved progress with FILE and exit (the
                          current one is kept aside; refused while the game runs)

For testers and scripts:
  --headless              no window: frames run at a fixed 1/60 s step
  --frames N              headless: stop after N frames (default: run until quit)
  --automation            read JSON requests on stdin, one reply per line on stdout
                          (see docs/automation.md)
  --clock YYYY-MM-DDTHH:MM:SS   the local wall clock at start
  --tz ZONE               time zone, an IANA name such as Asia/Shanghai
  --seed N                seed of the one random generator of the game
  --skip-tutorial         start as if the first-play tutorial were finished
  --scene NAME            start scene (default: loading)
  --screenshot FILE       render one frame into a PNG and exit
  --screenshot-rooms DIR  write a PNG of every room into DIR and exit
  --gallery DIR           write every room, panel and cat pose into DIR and exit

For developers:
  --assets DIR            read scenes, resources and animations from DIR
                          instead of the game's assets folder
  --log-level LEVEL       debug, info (default), warn or error: the least
                          important lines written to stderr and the log file
  -h, --help              this text
)";
}

}  // namespace pawhouse::app
