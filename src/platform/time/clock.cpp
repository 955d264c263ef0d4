/*
 * Keeps the current time as UTC seconds, either the system clock plus an offset or a stored value
 * that tick moves, and converts it to and from local calendar fields. The setters write to
 * whichever of offset_ and fixed_ the current mode reads, so now() shows the change at once. The
 * conversions use the C library's local time functions and so depend on the TZ variable, which
 * setTimeZone changes for the whole process, while zone_ belongs to one clock.
 */
#include "platform/time/clock.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace pw {

double systemSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string LocalDateTime::format() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

std::optional<LocalDateTime> LocalDateTime::parse(const std::string& text) {
    // Exactly YYYY-MM-DDTHH:MM:SS (a space may stand for the T): no signs,
    // no missing or extra digits, nothing after it.
    static constexpr const char* kShape = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != 19) return std::nullopt;
    for (std::size_t i = 0; i < 19; ++i) {
        const char want = kShape[i], got = text[i];
        const bool ok = want == 'd'   ? (got >= '0' && got <= '9')
                        : want == 'T' ? (got == 'T' || got == ' ')
                                      : got == want;
        if (!ok) return std::nullopt;
    }
    auto number = [&](std::size_t at, std::size_t digits) {
        int v = 0;
        for (std::size_t i = at; i < at + digits; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    // The text carries no milliseconds, weekday or day of the year, so those fields keep their
    // defaults.
    LocalDateTime t;
    t.year = number(0, 4);
    t.month = number(5, 2);
    t.day = number(8, 2);
    t.hour = number(11, 2);
    t.minute = number(14, 2);
    t.second = number(17, 2);
    if (t.year < 1) return std::nullopt;
    // Second 60 is accepted, as a leap second is written that way.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
        t.minute > 59 || t.second < 0 || t.second > 60)
        return std::nullopt;
    // No 31 April or 29 February outside leap years: such a day is a typo, not a time.
    static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 and 2024 are leap years, 1900 is not.
    const bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
    // The table gives February 29 days, so the second condition is what refuses 29 February in a
    // common year.
    if (t.day > kDays[t.month - 1] || (t.month == 2 && t.day == 29 && !leap)) return std::nullopt;
    return t;
}

WallClock::WallClock() = default;

double WallClock::now() const {
    return real_ ? systemSeconds() + offset_ : fixed_;
}

// The offset is chosen so that the time does not jump: fixed at 1000 with the system at 5000, it
// becomes -4000 and now() still gives 1000. A clock already following real time keeps its offset.
void WallClock::followRealTime() {
    if (!real_) offset_ = fixed_ - systemSeconds();
    real_ = true;
}

// The old offset_ is left as it is, since followRealTime works it out again.
void WallClock::fixAt(double utcSeconds) {
    real_ = false;
    fixed_ = utcSeconds;
}

void WallClock::setNow(double utcSeconds) {
    if (real_)
        offset_ = utcSeconds - systemSeconds();
    else
        fixed_ = utcSeconds;
}

void WallClock::advance(double seconds) {
    if (real_)
        offset_ += seconds;
    else
        fixed_ += seconds;
}

// In real mode the system clock already moves, and adding the frames would count time twice.
void WallClock::tick(double frameSeconds) {
    if (!real_) fixed_ += frameSeconds;
}

bool WallClock::isZoneName(const std::string& zone) {
    // Names such as "Asia/Shanghai" or "Etc/GMT+8": letters, digits, "_", "-",
    // "+", joined by "/"; no empty, "." or ".." part, nothing that leaves the folder.
    if (zone.empty() || zone.size() > 64 || zone.front() == '/' || zone.back() == '/') return false;
    std::size_t start = 0;
    // The last part has no slash after it, so its end is the size and start then passes it.
    // "Etc/GMT+8" gives 0 to 3, then 4 to 9, and stops at 10.
    while (start <= zone.size()) {
        const std::size_t end = std::min(zone.find('/', start), zone.size());
        const std::string part = zone.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '+'))
                return false;
        start = end + 1;
    }
    // It must be a zone file, not a folder ("Asia") or a table beside them ("zone.tab").
    std::FILE* f = std::fopen(("/usr/share/zoneinfo/" + zone).c_str(), "rb");
    if (!f) return false;
    char magic[4] = {};
    // Opening a folder for reading can succeed, but reading from it fails. Compiled zone files
    // begin with "TZif", which tables lack.
    const bool zoneFile = std::fread(magic, 1, 4, f) == 4 && std::memcmp(magic, "TZif", 4) == 0;
    std::fclose(f);
    return zoneFile;
}

// A refused name changes nothing. An empty one removes TZ, even if it was set before the program
// started. The tzset call is needed because localtime_r need not look at TZ again by itself.
bool WallClock::setTimeZone(const std::string& zone) {
    if (!zone.empty()) {
        if (!isZoneName(zone)) return false;
        setenv("TZ", zone.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    zone_ = zone;
    return true;
}

std::string WallClock::timeZoneName() const {
    if (!zone_.empty()) return zone_;
    const char* tz = std::getenv("TZ");
    return tz && *tz ? tz : "system";
}

LocalDateTime WallClock::toLocal(double utcSeconds) const {
    // Rounding down, not towards zero, keeps the milliseconds positive before 1970: -0.25 gives
    // second -1 and 750 ms.
    const double whole = std::floor(utcSeconds);
    std::time_t t = static_cast<std::time_t>(whole);
    std::tm tm{};
    localtime_r(&t, &tm);
    LocalDateTime l;
    l.year = tm.tm_year + 1900;
    l.month = tm.tm_mon + 1;
    l.day = tm.tm_mday;
    l.hour = tm.tm_hour;
    l.minute = tm.tm_min;
    l.second = tm.tm_sec;
    l.millisecond = static_cast<int>((utcSeconds - whole) * 1000.0);
    l.dayOfWeek = tm.tm_wday;
    l.dayOfYear = tm.tm_yday + 1;
    return l;
}

double WallClock::fromLocal(const LocalDateTime& l) const {
    std::tm tm{};
    tm.tm_year = l.year - 1900;
    tm.tm_mon = l.month - 1;
    tm.tm_mday = l.day;
    tm.tm_hour = l.hour;
    tm.tm_min = l.minute;
    tm.tm_sec = l.second;
    // A negative value lets mktime work out whether summer time applies. It also normalises days
    // out of range, so 31 April becomes 1 May; the weekday and day of the year in the argument are
    // not used.
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm)) + l.millisecond / 1000.0;
}

// Includes summer time where it applies at that instant; a zone eight hours ahead of UTC gives
// 28800.
long WallClock::utcOffsetAt(double utcSeconds) const {
    std::time_t t = static_cast<std::time_t>(std::floor(utcSeconds));
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_gmtoff;
}

}  // namespace pw
