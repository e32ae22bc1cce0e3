#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <limits>

#include "support/extended_trig.h"
#include "support/soft_extended.h"

// The program's two real types: every table and variable holds a Single; arithmetic between
// two stores runs in the x87's Extended format. Two Singles combined in C++ are computed in
// single precision, so expressions convert their operands to Extended explicitly, and every
// store to a Single is written as Stored(...) so that a reader can count them.
//
// Extended is the co-processor's own long double where the compiler has it; elsewhere (or when
// the build asks for it) it is SoftExtended, which gives the same bits for every operation the
// program uses. The build sets CROWN_SOFT_EXTENDED for every file alike.
using Single = float;

#if !defined(CROWN_SOFT_EXTENDED)
#error "CROWN_SOFT_EXTENDED must be set by the build, to 0 or 1"
#endif

#if CROWN_SOFT_EXTENDED

using Extended = SoftExtended;

inline Single Stored(Extended value) {
    return value.ToSingle();
}
inline Extended Ext(Single value) {
    return Extended(value);
}

// An Extended given by its 80 bits: sign and biased exponent, then the significand with its
// explicit integer bit.
constexpr Extended ExtendedFromBits(uint16_t signExponent, uint64_t significand) {
    return Extended::FromBits(signExponent, significand);
}
inline ExtendedBits BitsOf(Extended value) {
    return value.Bits();
}

// Round to the nearest integer, ties to even, as the co-processor's integer store does; a
// value out of range (or NaN) gives the co-processor's "integer indefinite", the most negative
// integer.
inline int32_t Round(Extended value) {
    return value.RoundToInt32();
}
inline int64_t RoundWide(Extended value) {
    return value.RoundToInt64();
}

#else

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double is not the x87 format here: build with CROWN_SOFT_EXTENDED=ON");
#if !defined(__i386__) && !defined(__x86_64__)
#error "The co-processor's Extended needs an x87: build with CROWN_SOFT_EXTENDED=ON"
#endif

using Extended = long double;

inline Single Stored(Extended value) {
    return static_cast<Single>(value);
}
inline Extended Ext(Single value) {
    return static_cast<Extended>(value);
}

// The 80 bits lie little-endian at the start of the long double; the rest is padding.
constexpr Extended ExtendedFromBits(uint16_t signExponent, uint64_t significand) {
    std::array<unsigned char, sizeof(Extended)> bytes{};
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(significand >> (8 * i));
    bytes[8] = static_cast<unsigned char>(signExponent);
    bytes[9] = static_cast<unsigned char>(signExponent >> 8);
    return std::bit_cast<Extended>(bytes);
}
inline ExtendedBits BitsOf(Extended value) {
    const auto bytes = std::bit_cast<std::array<unsigned char, sizeof(Extended)> >(value);
    ExtendedBits bits;
    for (int i = 0; i < 8; ++i) bits.significand |= uint64_t{bytes[i]} << (8 * i);
    bits.signExponent = static_cast<uint16_t>(bytes[8] | bytes[9] << 8);
    return bits;
}

// Round to the nearest integer, ties to even, as the co-processor's integer store does; a
// value out of range (or NaN) gives the co-processor's "integer indefinite", the most negative
// integer. The store itself does it, in the rounding mode of the control word (to nearest, ties
// to even: checked at start-up).
inline int32_t Round(Extended value) {
    int32_t result;
    asm("fistpl %0" : "=m"(result) : "t"(value) : "st");
    return result;
}
inline int64_t RoundWide(Extended value) {
    int64_t result;
    asm("fistpll %0" : "=m"(result) : "t"(value) : "st");
    return result;
}

#endif

// Sine and cosine rounded correctly to Extended, the same bits in either build. For the
// program's arguments only (whole degrees and the ring's wave): an argument outside their
// domain, or one whose result they cannot decide, throws std::bad_optional_access.
inline Extended Sine(Extended x) {
    const ExtendedBits bits = ExtendedSine(BitsOf(x)).value();
    return ExtendedFromBits(bits.signExponent, bits.significand);
}
inline Extended Cosine(Extended x) {
    const ExtendedBits bits = ExtendedCosine(BitsOf(x)).value();
    return ExtendedFromBits(bits.signExponent, bits.significand);
}
inline void SineAndCosine(Extended x, Extended& sine, Extended& cosine) {
    std::optional<ExtendedBits> s, c;
    ExtendedSineAndCosine(BitsOf(x), s, c);
    sine = ExtendedFromBits(s.value().signExponent, s.value().significand);
    cosine = ExtendedFromBits(c.value().signExponent, c.value().significand);
}

// The low 16 bits of a value, as a signed number.
inline int16_t Low16(int32_t value) {
    return static_cast<int16_t>(value);
}
