#pragma once

#include "support/reals.h"
#include "support/short_text.h"

namespace platform {
struct Machine;
}

constexpr Extended SecondsPerDay = Extended(86400);

// The time of day in seconds since midnight.
Single SecondsOfDay(platform::Machine& machine);
// The value rounded (ties to even), kept to its low 16 bits as a signed number, in decimal.
ShortText NumberToText(Single value);
// The value rounded (ties to even), in decimal, in full: no 16-bit wrap.
ShortText WholeNumberText(Single value);
