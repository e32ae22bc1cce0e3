#pragma once

#include <cstdint>

#include "tests/extended/operations.h"

// One operation and its operands.
struct Case {
    Operation op;
    ExtendedBits a;
    ExtendedBits b;
};

// A reproducible stream of cases that reach every class of operand: the program's range of
// singles, any exponent, values near 1, zeros, infinities, quiet and signalling NaNs with
// payloads, denormals, the unsupported encodings, short significands that make exact and
// halfway results, near-equal pairs that cancel, results at the edges of underflow and
// overflow, and values at the integer and single boundaries where rounding decides.
class CaseSource {
  public:
    explicit CaseSource(uint64_t seed);
    Case Next();

  private:
    uint64_t Random();
    uint64_t Below(uint64_t bound);  // 0 .. bound - 1
    bool OneIn(uint64_t n) { return Below(n) == 0; }
    int Between(int low, int high) { return low + static_cast<int>(Below(high - low + 1)); }

    ExtendedBits AnyOperand();
    ExtendedBits ProgramSingle();
    ExtendedBits AnyExponent();
    ExtendedBits NearOne();
    ExtendedBits Special();
    ExtendedBits Denormal();
    ExtendedBits Short(int exponent);
    ExtendedBits Unsupported();
    ExtendedBits NearInteger();
    ExtendedBits NearSingleBoundary();
    ExtendedBits NearDoubleBoundary();
    ExtendedBits WithSign(ExtendedBits x);

    Case Arithmetic(Operation op);
    Case Comparison();
    Case Conversion(Operation op);

    uint64_t state_[4];
};

// The next value up (steps > 0) or down in magnitude, sign kept, stopping at zero and at the
// largest finite value; anything not finite is returned unchanged.
ExtendedBits Nudged(ExtendedBits x, int64_t steps);
