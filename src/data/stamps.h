#pragma once
// Saved time stamps: whole seconds from the local epoch (1970-01-01 00:00 UTC
// seen in the local time zone, with the offset the zone had then) to a local
// wall-clock time. GameRoot exposes these under its own names.
#include <string_view>

#include "platform/time/clock.h"

namespace pawhouse {

// (local time - local epoch) in whole seconds, truncated towards zero; times
// beyond the 32-bit range are clamped to it.
int DateTimeToStamp(const pw::LocalDateTime& time);

// The stamp as decimal text, taken as 100-ns ticks (the text with seven zeros
// appended) after the local epoch. Text that is not a decimal number is
// logged and read as the epoch itself.
pw::LocalDateTime StampToDateTime(std::string_view text);

// Seconds of local wall clock from a to b, milliseconds included (the span
// between two local times, as the timers measure it).
double localSecondsBetween(const pw::LocalDateTime& a, const pw::LocalDateTime& b);

}  // namespace pawhouse
