#pragma once

#include <cstdint>
#include <functional>

namespace platform {

struct TimeOfDay {
    uint8_t hour;        // 0..23
    uint8_t minute;      // 0..59
    uint8_t second;      // 0..59
    uint8_t hundredths;  // 0..99
    bool operator==(const TimeOfDay&) const = default;
};

// The operating system's time of day. Hosts and tests may replace the source.
struct Clock {
    std::function<TimeOfDay()> source;  // empty: the local time of this computer
};

TimeOfDay ReadTimeOfDay(const Clock& clock);
TimeOfDay LocalTimeOfDay();
// A clock that always reads `time`.
void FreezeClock(Clock& clock, TimeOfDay time);

}  // namespace platform
