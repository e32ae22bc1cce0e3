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

inline Single Stored(Extended value) { return static_cast<Single>(value); }
inline Extended Ext(Single value) { return static_cast<Extended>(value); }

// Round to the nearest integer, ties to even, as the co-processor's integer store does; a
// value out of the 32-bit range (or NaN) gives the co-processor's "integer indefinite",
// -2147483648.
inline int32_t Round(Extended value) {
    const Extended rounded = std::nearbyintl(value);  // the default mode is ties-to-even
    if (!(rounded >= -2147483648.0L && rounded <= 2147483647.0L)) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(rounded);
}

// The low 16 bits of a value, as a signed number.
inline int16_t Low16(int32_t value) { return static_cast<int16_t>(value); }
