#pragma once

#include "platform/exit_codes.h"

namespace platform {

// True when long double is the x87 extended format with a 64-bit significand and the x87
// control word is set to extended precision and rounding to nearest (ties to even), the
// arithmetic the program's figures depend on. Always true in a build on the software extended
// type, which computes the co-processor's results on any processor.
bool HasNumericCoprocessor();

constexpr const char* NoCoprocessorMessage = "Numeric co-processor required";

}  // namespace platform
