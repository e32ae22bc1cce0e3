#include "support/extended_trig.h"

#include <array>
#include <bit>

namespace {

// Unsigned fixed point of 256 bits, 248 of them after the point: enough for |x| < 64, and an
// error of a few hundred units of 2^-248 lies far below the last bit of any result the program
// needs (the smallest, sin 180°, is about 2^-25).
constexpr int Limbs = 4;
constexpr int FractionBits = 248;
using Fixed = std::array<uint64_t, Limbs>;  // lowest limb first
using U128 = Unsigned128;

// pi/2 to the nearest 2^-248.
constexpr Fixed HalfPi = {0xE804177D4C762736, 0xA252049C1114CF98, 0x69898CC51701B839,
                          0x01921FB54442D184};
constexpr Fixed One = {0, 0, 0, uint64_t{1} << (FractionBits - 192)};
// A bound on the accumulated error, in units of 2^-248, with a wide margin: a result this close
// to halfway between two extended values is not decided.
constexpr uint64_t ErrorBound = 1 << 12;

bool IsZero(const Fixed& a) {
    return (a[0] | a[1] | a[2] | a[3]) == 0;
}

bool Less(const Fixed& a, const Fixed& b) {
    for (int i = Limbs - 1; i >= 0; --i) {
        if (a[i] != b[i]) return a[i] < b[i];
    }
    return false;
}

Fixed Add(const Fixed& a, const Fixed& b) {
    Fixed sum{};
    U128 carry = 0;
    for (int i = 0; i < Limbs; ++i) {
        carry += U128{a[i]} + b[i];
        sum[i] = static_cast<uint64_t>(carry);
        carry >>= 64;
    }
    return sum;
}

Fixed Subtract(const Fixed& a, const Fixed& b) {  // a >= b
    Fixed difference{};
    uint64_t borrow = 0;
    for (int i = 0; i < Limbs; ++i) {
        const U128 take = U128{b[i]} + borrow;
        difference[i] = a[i] - static_cast<uint64_t>(take);
        borrow = U128{a[i]} < take ? 1 : 0;
    }
    return difference;
}

Fixed ShiftRightOne(const Fixed& a) {
    Fixed half{};
    for (int i = 0; i < Limbs; ++i) {
        half[i] = (a[i] >> 1) | (i + 1 < Limbs ? a[i + 1] << 63 : 0);
    }
    return half;
}

// The product truncated to 2^-248.
Fixed Multiply(const Fixed& a, const Fixed& b) {
    std::array<uint64_t, 2 * Limbs> wide{};
    for (int i = 0; i < Limbs; ++i) {
        // The terms of a series shrink: their upper limbs become zero, which adds nothing.
        if (a[i] == 0) continue;
        U128 carry = 0;
        for (int j = 0; j < Limbs; ++j) {
            carry += U128{a[i]} * b[j] + wide[i + j];
            wide[i + j] = static_cast<uint64_t>(carry);
            carry >>= 64;
        }
        wide[i + Limbs] = static_cast<uint64_t>(carry);
    }
    constexpr int limbShift = FractionBits / 64, bitShift = FractionBits % 64;
    Fixed product{};
    for (int i = 0; i < Limbs; ++i) {
        product[i] =
            (wide[i + limbShift] >> bitShift) | (wide[i + limbShift + 1] << (64 - bitShift));
    }
    return product;
}

// (high·2^64 + low) / divisor and its remainder, for high < divisor: the quotient fits 64 bits.
uint64_t DivideWide(uint64_t high, uint64_t low, uint64_t divisor, uint64_t& remainder) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    // The processor's own 128-by-64-bit division, which the compiler does not use for this.
    uint64_t quotient;
    __asm__("divq %[divisor]"
            : "=a"(quotient), "=d"(remainder)
            : "a"(low), "d"(high), [divisor] "rm"(divisor));
    return quotient;
#else
    const U128 current = (U128{high} << 64) | low;
    const auto quotient = static_cast<uint64_t>(current / divisor);
    remainder = low - quotient * divisor;  // modulo 2^64, and below 2^64
    return quotient;
#endif
}

// The quotient by a small integer, truncated.
Fixed DivideBy(const Fixed& a, uint64_t divisor) {
    Fixed quotient{};
    uint64_t remainder = 0;
    int i = Limbs - 1;
    for (; i >= 0 && a[i] == 0; --i) {
    }
    for (; i >= 0; --i) quotient[i] = DivideWide(remainder, a[i], divisor, remainder);
    return quotient;
}

// sin r and cos r for 0 <= r <= pi/4 by their Taylor series, positive and negative terms summed
// apart. Both series at once: each term waits for the one before, so the two chains of
// multiplications and divisions keep the processor busy side by side; a series whose terms
// reached zero adds zeros.
struct SeriesPair {
    Fixed sine, cosine;
};

SeriesPair Series(const Fixed& r) {
    const Fixed square = Multiply(r, r);
    Fixed sineTerm = r, sinePositive = r, sineNegative{};
    Fixed cosineTerm = One, cosinePositive = One, cosineNegative{};
    // Step n of the cosine and n + 1 of the sine: the terms of r^(n+1) and r^(n+2). r^3, r^7,
    // ... and r^2, r^6, ... are subtracted.
    for (uint64_t n = 1; !IsZero(sineTerm) || !IsZero(cosineTerm); n += 2) {
        cosineTerm = DivideBy(Multiply(cosineTerm, square), n * (n + 1));
        sineTerm = DivideBy(Multiply(sineTerm, square), (n + 1) * (n + 2));
        const bool subtracted = ((n + 1) / 2) % 2 == 1;
        Fixed& cosineSum = subtracted ? cosineNegative : cosinePositive;
        cosineSum = Add(cosineSum, cosineTerm);
        Fixed& sineSum = ((n + 2) / 2) % 2 == 1 ? sineNegative : sinePositive;
        sineSum = Add(sineSum, sineTerm);
    }
    return {Subtract(sinePositive, sineNegative), Subtract(cosinePositive, cosineNegative)};
}

// The fixed-point value of a finite extended value with 2^-100 <= |x| < 64.
std::optional<Fixed> ToFixed(ExtendedBits x) {
    const int biased = x.signExponent & 0x7FFF;
    if (biased < 16383 - 100 || biased >= 16383 + 6 || (x.significand >> 63) == 0) {
        return std::nullopt;
    }
    const int shift = biased - 16383 - 63 + FractionBits;  // of the significand's lowest bit
    Fixed f{};
    const int limb = shift / 64, bit = shift % 64;
    f[limb] = x.significand << bit;
    if (bit != 0) f[limb + 1] = x.significand >> (64 - bit);
    return f;
}

int TopBit(const Fixed& a) {
    for (int i = Limbs - 1; i >= 0; --i) {
        if (a[i] != 0) return 64 * i + 63 - std::countl_zero(a[i]);
    }
    return -1;
}

uint64_t BitsAt(const Fixed& a, int lowest) {  // the 64 bits from `lowest` up
    const int limb = lowest / 64, bit = lowest % 64;
    uint64_t bits = a[limb] >> bit;
    if (bit != 0 && limb + 1 < Limbs) bits |= a[limb + 1] << (64 - bit);
    return bits;
}

// Rounded to nearest, or nothing when the error bound straddles the halfway point.
std::optional<ExtendedBits> ToExtended(bool negative, const Fixed& value) {
    const int top = TopBit(value);
    const int lowest = top - 63;  // of the kept significand
    // The top 64 of the dropped bits; their last is worth more than twice the error bound, so
    // the error moves them by one at most.
    static_assert(ErrorBound < (uint64_t{1} << 13));
    if (lowest < 64 + 13) return std::nullopt;
    uint64_t significand = BitsAt(value, lowest);
    const uint64_t dropped = BitsAt(value, lowest - 64);
    const uint64_t half = uint64_t{1} << 63;
    if ((dropped > half ? dropped - half : half - dropped) <= 1) return std::nullopt;
    int biased = top - FractionBits + 16383;
    if (dropped > half && ++significand == 0) {
        significand = half;
        ++biased;
    }
    return ExtendedBits{static_cast<uint16_t>((negative ? 0x8000 : 0) | biased), significand};
}

struct SineCosine {
    std::optional<ExtendedBits> sine, cosine;
};

// Both come from the same reduction of x and the same pair of series.
SineCosine SineAndCosine(ExtendedBits x) {
    const bool negative = (x.signExponent & 0x8000) != 0;
    if ((x.signExponent & 0x7FFF) == 0 && x.significand == 0) {  // ±0
        return {x, ExtendedBits{16383, uint64_t{1} << 63}};
    }
    const std::optional<Fixed> magnitude = ToFixed(x);
    if (!magnitude) return {};
    // |x| = q·pi/2 + r with |r| <= pi/4.
    const Fixed quarterPi = ShiftRightOne(HalfPi);
    Fixed shifted = Add(*magnitude, quarterPi);
    unsigned quadrant = 0;
    while (!Less(shifted, HalfPi)) {
        shifted = Subtract(shifted, HalfPi);
        ++quadrant;
    }
    const bool rNegative = Less(shifted, quarterPi);
    const Fixed r = rNegative ? Subtract(quarterPi, shifted) : Subtract(shifted, quarterPi);
    const SeriesPair series = Series(r);
    // sin(q·pi/2 + r) and cos(q·pi/2 + r) by quadrant; sin(-x) = -sin x, cos(-x) = cos x.
    const auto result = [&](bool sine) -> std::optional<ExtendedBits> {
        const bool useSine = (quadrant % 2 == 0) == sine;
        bool resultNegative = sine ? (quadrant % 4 >= 2) : (quadrant % 4 == 1 || quadrant % 4 == 2);
        if (useSine && rNegative) resultNegative = !resultNegative;
        if (sine && negative) resultNegative = !resultNegative;
        const Fixed& value = useSine ? series.sine : series.cosine;
        if (IsZero(value)) return std::nullopt;
        return ToExtended(resultNegative, value);
    };
    return {result(true), result(false)};
}

}  // namespace

std::optional<ExtendedBits> ExtendedSine(ExtendedBits x) {
    return SineAndCosine(x).sine;
}

std::optional<ExtendedBits> ExtendedCosine(ExtendedBits x) {
    return SineAndCosine(x).cosine;
}

void ExtendedSineAndCosine(ExtendedBits x, std::optional<ExtendedBits>& sine,
                           std::optional<ExtendedBits>& cosine) {
    const SineCosine both = SineAndCosine(x);
    sine = both.sine;
    cosine = both.cosine;
}
