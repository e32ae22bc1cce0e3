#pragma once

#include <optional>

#include "tests/extended/operations.h"

// GNU MPFR at 64 bits with the co-processor's exponent range and gradual underflow: a second
// oracle, independent of the hardware, for every case whose operands are finite numbers and
// whose result is no NaN; no value otherwise.
std::optional<ExtendedBits> MpfrResult(Operation op, ExtendedBits a, ExtendedBits b);

// Correctly rounded sine and cosine of a finite extended value.
ExtendedBits MpfrSine(ExtendedBits x);
ExtendedBits MpfrCosine(ExtendedBits x);
// The extended quotient of two integers.
ExtendedBits MpfrQuotient(long dividend, long divisor);
// A finite extended value rounded to a single, as the co-processor's store does.
uint32_t MpfrSingle(ExtendedBits x);
