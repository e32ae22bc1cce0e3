/*
 * Reads the time of day from a replaceable source, or from the system's local time when none is
 * set.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace platform {

TimeOfDay LocalTimeOfDay() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    // Rounded down, so the rest is never negative and belongs to the same reading as the second.
    const auto wholeSecond = floor<seconds>(now);
    const std::time_t seconds = system_clock::to_time_t(wholeSecond);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Cut, not rounded: 987 ms gives 98, and 999 ms stays at 99.
    const auto hundredths = duration_cast<milliseconds>(now - wholeSecond).count() / 10;
    // A leap second shows as the last second of its minute: the clock counts 0..59.
    return TimeOfDay{static_cast<uint8_t>(local.tm_hour), static_cast<uint8_t>(local.tm_min),
                     static_cast<uint8_t>(local.tm_sec > 59 ? 59 : local.tm_sec),
                     static_cast<uint8_t>(hundredths)};
}

TimeOfDay ReadTimeOfDay(const Clock& clock) {
    return clock.source ? clock.source() : LocalTimeOfDay();
}

void FreezeClock(Clock& clock, TimeOfDay time) {
    clock.source = [time] { return time; };
}

}  // namespace platform
