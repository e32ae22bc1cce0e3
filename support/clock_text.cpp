/*
 * Turns a clock reading into seconds since midnight and singles into whole decimal text, both
 * formatters rounding before they share one integer-to-text helper.
 */
#include "support/clock_text.h"

#include <charconv>

#include "platform/clock.h"
#include "platform/machine.h"

namespace {

constexpr Single SecondsPerHour = 3600.0f;
constexpr Single SecondsPerMinute = 60.0f;
constexpr Single SecondsPerSecond = 1.0f;
constexpr Single HundredthsPerSecond = 100.0f;

ShortText DecimalText(int64_t value) {
    // The longest int64_t takes 20 characters, sign included, so to_chars always fits; it writes
    // no terminator, hence the explicit length below.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return MakeText(std::string_view(digits, static_cast<size_t>(end - digits)));
}

}  // namespace

Single SecondsOfDay(platform::Machine& machine) {
    return SecondsOfDay(platform::ReadClock(machine));
}

Single SecondsOfDay(const platform::TimeOfDay& now) {
    // Summed in extended and rounded once by Stored; late in the day singles lie 1/128 apart, so
    // 86399.99 becomes 86399.9921875.
    return Stored(Ext(SecondsPerHour) * now.hour + Ext(SecondsPerMinute) * now.minute +
                  Ext(SecondsPerSecond) * now.second +
                  static_cast<Extended>(now.hundredths) / Ext(HundredthsPerSecond));
}

ShortText NumberToText(Single value) {
    // The wrap shows above 32767: 40000 gives -25536.
    return DecimalText(Low16(Round(Ext(value))));
}

ShortText WholeNumberText(Single value) {
    return DecimalText(RoundWide(Ext(value)));
}
