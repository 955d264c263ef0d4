#pragma once
// The wall clock with the local time zone. It follows the real clock, or (in
// headless runs and tests) a fixed time that advances only with the frames.
// Either way it can be set and moved, and the zone can be changed.
#include <optional>
#include <string>

namespace pw {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int millisecond = 0;
    int dayOfWeek = 4;  // 0 Sunday
    int dayOfYear = 1;
    std::string format() const;  // YYYY-MM-DDTHH:MM:SS
    static std::optional<LocalDateTime> parse(const std::string& text);
};

class WallClock {
public:
    WallClock();

    // Seconds since 1970-01-01 00:00 UTC.
    double now() const;
    LocalDateTime local() const { return toLocal(now()); }
    LocalDateTime toLocal(double utcSeconds) const;
    double fromLocal(const LocalDateTime& local) const;

    void followRealTime();
    void fixAt(double utcSeconds);
    bool followsRealTime() const { return real_; }
    void setLocal(const LocalDateTime& local) { setNow(fromLocal(local)); }
    void setNow(double utcSeconds);
    void advance(double seconds);
    // The world calls this every frame; a fixed clock moves with the frames.
    void tick(double frameSeconds);

    // An IANA zone name ("Asia/Shanghai"); empty means the system's zone.
    bool setTimeZone(const std::string& zone);
    // True for the name of a zone file of the system's zone database
    // ("Asia/Shanghai"); false for folders, tables and names that leave it.
    static bool isZoneName(const std::string& zone);
    const std::string& timeZone() const { return zone_; }
    std::string timeZoneName() const;
    // Seconds east of UTC at that instant.
    long utcOffsetAt(double utcSeconds) const;

private:
    bool real_ = true;
    double offset_ = 0.0;
    double fixed_ = 0.0;
    std::string zone_;
};

double systemSeconds();

}  // namespace pw
