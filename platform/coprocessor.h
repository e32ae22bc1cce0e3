#pragma once

namespace platform {

// True when long double is the x87 extended format with a 64-bit significand and the x87
// precision control is set to extended, the arithmetic the program's figures depend on.
bool HasNumericCoprocessor();

constexpr int NoCoprocessorExitCode = 255;
constexpr const char* NoCoprocessorMessage = "Numeric co-processor required";

}  // namespace platform
