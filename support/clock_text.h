#pragma once

#include "platform/clock.h"
#include "support/reals.h"
#include "support/short_text.h"

namespace platform {
struct Machine;
}

constexpr Extended SecondsPerDay = Extended(86400);

// The time of day in seconds since midnight: of the machine's clock, read once, or of a reading.
Single SecondsOfDay(platform::Machine& machine);
Single SecondsOfDay(const platform::TimeOfDay& now);
// The value rounded (ties to even), kept to its low 16 bits as a signed number, in decimal.
ShortText NumberToText(Single value);
// The value rounded (ties to even), in decimal, in full: no 16-bit wrap.
ShortText WholeNumberText(Single value);
