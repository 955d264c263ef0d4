#include <gtest/gtest.h>

#include <climits>
#include <ctime>

#include "data/stamps.h"
#include "platform/time/clock.h"
#include "support/log_expect.h"

namespace pawhouse {
namespace {

pw::LocalDateTime at(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    pw::LocalDateTime t;
    t.year = y, t.month = mo, t.day = d, t.hour = h, t.minute = mi, t.second = s, t.millisecond = ms;
    return t;
}

long long utc(int y, int mo, int d, int h, int mi, int s) {
    std::tm tm{};
    tm.tm_year = y - 1900, tm.tm_mon = mo - 1, tm.tm_mday = d, tm.tm_hour = h, tm.tm_min = mi, tm.tm_sec = s;
    return static_cast<long long>(timegm(&tm));
}

struct StampTest : ::testing::Test {
    pw::WallClock clock;
    void TearDown() override { clock.setTimeZone(""); }
};

TEST_F(StampTest, EastOfUtcCountsFromTheLocalEpoch) {
    ASSERT_TRUE(clock.setTimeZone("Asia/Shanghai"));
    EXPECT_EQ(DateTimeToStamp(at(1970, 1, 1, 8, 0, 0)), 0);
    // +8 then and now, so the stamp equals the instant's Unix time.
    EXPECT_EQ(DateTimeToStamp(at(2026, 12, 23, 10, 0, 0)), utc(2026, 12, 23, 2, 0, 0));
    pw::LocalDateTime back = StampToDateTime("0");
    EXPECT_EQ(back.format(), "1970-01-01T08:00:00");
    EXPECT_EQ(back.dayOfWeek, 4);
}

TEST_F(StampTest, TruncatesToTheSecondAndReadsBackTheWallClock) {
    for (const char* zone : {"Asia/Shanghai", "America/New_York"}) {
        ASSERT_TRUE(clock.setTimeZone(zone));
        const int stamp = DateTimeToStamp(at(2026, 12, 23, 10, 0, 0, 900));
        EXPECT_EQ(stamp, DateTimeToStamp(at(2026, 12, 23, 10, 0, 0)));
        pw::LocalDateTime t = StampToDateTime(std::to_string(stamp));
        EXPECT_EQ(t.format(), "2026-12-23T10:00:00") << zone;
        EXPECT_EQ(t.millisecond, 0);
        EXPECT_EQ(t.dayOfWeek, 3) << zone;  // a Wednesday
        EXPECT_EQ(t.dayOfYear, 357) << zone;
    }
}

TEST_F(StampTest, DaylightSavingUsesTheOffsetOfTheEpoch) {
    ASSERT_TRUE(clock.setTimeZone("America/New_York"));
    // The local epoch is 1969-12-31 19:00 (-5); a summer time (-4) is counted
    // on the wall clock, an hour off its Unix time.
    EXPECT_EQ(DateTimeToStamp(at(1969, 12, 31, 19, 0, 0)), 0);
    const int summer = DateTimeToStamp(at(2026, 7, 1, 12, 0, 0));
    EXPECT_EQ(summer, utc(2026, 7, 1, 12, 0, 0) + 5 * 3600);
    EXPECT_EQ(summer - utc(2026, 7, 1, 16, 0, 0), 3600);
    EXPECT_EQ(StampToDateTime(std::to_string(summer)).format(), "2026-07-01T12:00:00");
    // Across the spring change the stamps differ by the wall-clock span.
    EXPECT_EQ(DateTimeToStamp(at(2026, 3, 8, 3, 30, 0)) - DateTimeToStamp(at(2026, 3, 8, 1, 30, 0)), 7200);
}

TEST_F(StampTest, EdgesOfTheRange) {
    pwtest::ExpectLogError notANumber("is not a whole number of seconds");
    ASSERT_TRUE(clock.setTimeZone("Asia/Shanghai"));
    // Truncation is towards zero, also before the epoch.
    EXPECT_EQ(DateTimeToStamp(at(1970, 1, 1, 7, 59, 59, 500)), 0);
    EXPECT_EQ(DateTimeToStamp(at(1970, 1, 1, 7, 59, 58, 500)), -1);
    EXPECT_EQ(StampToDateTime("-1").format(), "1970-01-01T07:59:59");
    EXPECT_EQ(DateTimeToStamp(at(2100, 1, 1, 0, 0, 0)), INT_MAX);
    EXPECT_EQ(StampToDateTime(std::to_string(INT_MAX)).format(), "2038-01-19T11:14:07");
    // Not a number: logged, read as the epoch.
    EXPECT_EQ(StampToDateTime("12a").format(), "1970-01-01T08:00:00");
    EXPECT_EQ(StampToDateTime("").format(), "1970-01-01T08:00:00");
}

}  // namespace
}  // namespace pawhouse
