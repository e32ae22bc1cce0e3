#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// The program's two real types: every table and variable holds a Single; arithmetic between
// two stores runs in the x87's Extended format. Two Singles combined in C++ are computed in
// single precision, so expressions convert their operands to Extended explicitly, and every
// store to a Single is written as Stored(...) so that a reader can count them.
using Single = float;
using Extended = long double;

inline Single Stored(Extended value) {
    return static_cast<Single>(value);
}
inline Extended Ext(Single value) {
    return static_cast<Extended>(value);
}

// Round to the nearest integer, ties to even, as the co-processor's integer store does; a
// value out of range (or NaN) gives the co-processor's "integer indefinite", the most negative
// integer. On x87 the store itself does it, in the rounding mode of the control word (to
// nearest, ties to even: checked at start-up).
template <typename Integer>
inline Integer RoundTo(Extended value) {
    static_assert(sizeof(Integer) == 4 || sizeof(Integer) == 8);
#if defined(__i386__) || defined(__x86_64__)
    Integer result;
    if constexpr (sizeof(Integer) == 4) {
        asm("fistpl %0" : "=m"(result) : "t"(value) : "st");
    } else {
        asm("fistpll %0" : "=m"(result) : "t"(value) : "st");
    }
    return result;
#else
    const Extended rounded = std::nearbyintl(value);
    const Extended limit = std::ldexp(1.0L, sizeof(Integer) * 8 - 1);
    if (!(rounded >= -limit && rounded < limit)) return std::numeric_limits<Integer>::min();
    return static_cast<Integer>(rounded);
#endif
}

inline int32_t Round(Extended value) {
    return RoundTo<int32_t>(value);
}
inline int64_t RoundWide(Extended value) {
    return RoundTo<int64_t>(value);
}

// The low 16 bits of a value, as a signed number.
inline int16_t Low16(int32_t value) {
    return static_cast<int16_t>(value);
}
