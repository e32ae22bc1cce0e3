#pragma once

#include "support/reals.h"
#include "support/short_text.h"

namespace platform {
struct Machine;
}

constexpr Extended SecondsPerDay = 86400.0L;

// The time of day in seconds since midnight.
Single SecondsOfDay(platform::Machine& machine);
// The value rounded (ties to even), kept to its low 16 bits as a signed number, in decimal.
ShortText NumberToText(Single value);
// The value rounded (ties to even), in decimal, in full: no 16-bit wrap.
ShortText WholeNumberText(Single value);
