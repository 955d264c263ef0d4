/*
 * Converts local wall-clock times to whole-second stamps and back. A time is first laid on a
 * timeline that ignores zones, and the local epoch is placed on that same line, so a stamp is the
 * plain difference of the two. Reading a stamp adds the epoch back and splits the sum into
 * calendar fields. Both directions must use the same epoch offset, or a stamp would come back
 * shifted.
 */
#include "data/stamps.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <ctime>
#include <string>

#include "platform/log/log.h"

namespace pawhouse {
namespace {

// Days from 1970-01-01 in the proleptic Gregorian calendar.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Counting years from March puts the leap day last, so one formula fits every month.
    // 1970-01-01 gives y 1969, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 =
    // 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// The local wall clock as milliseconds on a zone-free timeline.
long long naiveMillis(const pw::LocalDateTime& t) {
    const long long days =
        daysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day));
    return ((days * 24 + t.hour) * 60 + t.minute) * 60000LL + t.second * 1000LL + t.millisecond;
}

// The local epoch on the same timeline: the zone's offset on 1970-01-01.
long long epochMillis() {
    std::time_t zero = 0;
    std::tm tm{};
    localtime_r(&zero, &tm);
    return static_cast<long long>(tm.tm_gmtoff) * 1000LL;
}

pw::LocalDateTime fromNaiveSeconds(long long s) {
    long long days = s / 86400;
    long long rest = s % 86400;
    // Division rounds towards zero, so times before 1970 must borrow a day: -1 becomes day -1 with
    // 86399 seconds left, 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    pw::LocalDateTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    t.millisecond = 0;
    // Adding 11 keeps the sum positive for negative days: day 0 gives 4 and day -1 gives 3, with
    // Sunday as 0.
    t.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    t.dayOfYear = static_cast<int>(days - daysFromCivil(t.year, 1, 1) + 1);
    return t;
}

}  // namespace

int DateTimeToStamp(const pw::LocalDateTime& time) {
    const long long seconds = (naiveMillis(time) - epochMillis()) / 1000;  // truncates towards zero
    if (seconds > INT_MAX) return INT_MAX;
    if (seconds < INT_MIN) return INT_MIN;
    return static_cast<int>(seconds);
}

pw::LocalDateTime StampToDateTime(std::string_view text) {
    // Ticks are the text with seven zeros appended; a 64-bit count of them
    // holds any stamp of up to twelve digits.
    std::string ticksText(text);
    ticksText += "0000000";
    long long ticks = 0;
    auto [p, ec] = std::from_chars(ticksText.data(), ticksText.data() + ticksText.size(), ticks);
    // Empty text needs its own test, since the seven zeros alone would parse as 0 and nothing
    // would be logged. The end-pointer test catches text like "12x", where ticks already holds 12
    // and has to be reset.
    if (text.empty() || ec != std::errc() || p != ticksText.data() + ticksText.size()) {
        PW_ERROR("stamp: \"%.*s\" is not a whole number of seconds; reading it as the epoch",
                 static_cast<int>(std::min<std::size_t>(text.size(), 24)), text.data());
        ticks = 0;
    }
    return fromNaiveSeconds(epochMillis() / 1000 + ticks / 10000000LL);
}

double localSecondsBetween(const pw::LocalDateTime& a, const pw::LocalDateTime& b) {
    return static_cast<double>(naiveMillis(b) - naiveMillis(a)) / 1000.0;
}

}  // namespace pawhouse
