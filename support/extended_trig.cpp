#include "support/extended_trig.h"

#include <array>
#include <bit>
#include <cstddef>
#include <tuple>
#include <utility>

namespace {

// Unsigned fixed point of 64·L bits, 64·L - 8 of them after the point: enough for |x| < 128.
// With four limbs an error of a few hundred units of 2^-248 lies far below the last bit of any
// extended result the program needs (the smallest, sin 180°, is about 2^-25); two limbs
// (2^-120) still decide the single that the program stores in all but a few cases.
template <std::size_t N>
using Fixed = std::array<uint64_t, N>;  // lowest limb first
template <int L>
constexpr int FractionBits = 64 * L - 8;
using U128 = Unsigned128;

// pi/2 to the nearest 2^-248, and truncated to 2^-120 (below one unit off).
constexpr Fixed<4> HalfPi4 = {0xE804177D4C762736, 0xA252049C1114CF98, 0x69898CC51701B839,
                              0x01921FB54442D184};
template <int L>
constexpr Fixed<L> HalfPi = [] {
    Fixed<L> f{};
    for (int i = 0; i < L; ++i) f[i] = HalfPi4[4 - L + i];
    return f;
}();
template <int L>
constexpr Fixed<L> One = [] {
    Fixed<L> f{};
    f[L - 1] = uint64_t{1} << (FractionBits<L> - 64 * (L - 1));
    return f;
}();
// A bound on the accumulated error, in units of the last fraction bit, with a wide margin: the
// reduction's at most four steps of pi/2 add under 2, each of the thirty-odd terms under 3 (its
// product and quotient truncated, and its factor's error shrunk by r^2 / (n (n + 1)) < 1), the
// conversion of the argument nothing. A result this close to a rounding boundary is not decided.
constexpr uint64_t ErrorBound = 1 << 12;

template <std::size_t N>
bool IsZero(const Fixed<N>& a) {
    uint64_t any = 0;
    for (const uint64_t limb : a) any |= limb;
    return any == 0;
}

template <std::size_t N>
bool Less(const Fixed<N>& a, const Fixed<N>& b) {
    constexpr int L = static_cast<int>(N);
    for (int i = L - 1; i >= 0; --i) {
        if (a[i] != b[i]) return a[i] < b[i];
    }
    return false;
}

template <std::size_t N>
Fixed<N> Add(const Fixed<N>& a, const Fixed<N>& b) {
    constexpr int L = static_cast<int>(N);
    Fixed<L> sum{};
    U128 carry = 0;
    for (int i = 0; i < L; ++i) {
        carry += U128{a[i]} + b[i];
        sum[i] = static_cast<uint64_t>(carry);
        carry >>= 64;
    }
    return sum;
}

template <std::size_t N>
Fixed<N> Subtract(const Fixed<N>& a, const Fixed<N>& b) {  // a >= b
    constexpr int L = static_cast<int>(N);
    Fixed<N> difference{};
    uint64_t borrow = 0;
    for (int i = 0; i < L; ++i) {
        const U128 take = U128{b[i]} + borrow;
        difference[i] = a[i] - static_cast<uint64_t>(take);
        borrow = U128{a[i]} < take ? 1 : 0;
    }
    return difference;
}

template <std::size_t N>
Fixed<N> ShiftRightOne(const Fixed<N>& a) {
    constexpr int L = static_cast<int>(N);
    Fixed<L> half{};
    for (int i = 0; i < L; ++i) {
        half[i] = (a[i] >> 1) | (i + 1 < L ? a[i + 1] << 63 : 0);
    }
    return half;
}

// The product truncated to the last fraction bit.
template <std::size_t N>
Fixed<N> Multiply(const Fixed<N>& a, const Fixed<N>& b) {
    constexpr int L = static_cast<int>(N);
    std::array<uint64_t, 2 * L> wide{};
    for (int i = 0; i < L; ++i) {
        // The terms of a series shrink: their upper limbs become zero, which adds nothing.
        if (a[i] == 0) continue;
        U128 carry = 0;
        for (int j = 0; j < L; ++j) {
            carry += U128{a[i]} * b[j] + wide[i + j];
            wide[i + j] = static_cast<uint64_t>(carry);
            carry >>= 64;
        }
        wide[i + L] = static_cast<uint64_t>(carry);
    }
    constexpr int limbShift = FractionBits<L> / 64, bitShift = FractionBits<L> % 64;
    Fixed<L> product{};
    for (int i = 0; i < L; ++i) {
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
template <std::size_t N>
Fixed<N> DivideBy(const Fixed<N>& a, uint64_t divisor) {
    constexpr int L = static_cast<int>(N);
    Fixed<L> quotient{};
    uint64_t remainder = 0;
    int i = L - 1;
    for (; i >= 0 && a[i] == 0; --i) {
    }
    for (; i >= 0; --i) quotient[i] = DivideWide(remainder, a[i], divisor, remainder);
    return quotient;
}

// sin r and cos r for 0 <= r <= pi/4 by their Taylor series, positive and negative terms summed
// apart. Both series at once: each term waits for the one before, so the two chains of
// multiplications and divisions keep the processor busy side by side; a series whose terms
// reached zero adds zeros.
template <std::size_t N>
struct SeriesPair {
    Fixed<N> sine, cosine;
};

// Only the series asked for are summed; the other stays zero.
template <std::size_t N>
SeriesPair<N> Series(const Fixed<N>& r, bool wantSine, bool wantCosine) {
    constexpr int L = static_cast<int>(N);
    const Fixed<L> square = Multiply(r, r);
    Fixed<L> sineTerm{}, sinePositive{}, sineNegative{};
    Fixed<L> cosineTerm{}, cosinePositive{}, cosineNegative{};
    if (wantSine) sineTerm = sinePositive = r;
    if (wantCosine) cosineTerm = cosinePositive = One<L>;
    // Step n of the cosine and n + 1 of the sine: the terms of r^(n+1) and r^(n+2). r^3, r^7,
    // ... and r^2, r^6, ... are subtracted.
    for (uint64_t n = 1; !IsZero(sineTerm) || !IsZero(cosineTerm); n += 2) {
        if (!IsZero(cosineTerm)) cosineTerm = DivideBy(Multiply(cosineTerm, square), n * (n + 1));
        if (!IsZero(sineTerm)) sineTerm = DivideBy(Multiply(sineTerm, square), (n + 1) * (n + 2));
        const bool subtracted = ((n + 1) / 2) % 2 == 1;
        Fixed<L>& cosineSum = subtracted ? cosineNegative : cosinePositive;
        cosineSum = Add(cosineSum, cosineTerm);
        Fixed<L>& sineSum = ((n + 2) / 2) % 2 == 1 ? sineNegative : sinePositive;
        sineSum = Add(sineSum, sineTerm);
    }
    return {Subtract(sinePositive, sineNegative), Subtract(cosinePositive, cosineNegative)};
}

// The fixed-point value of a finite extended value with 2^lowest <= |x| < 64, none of whose
// bits lies below the last fraction bit.
template <std::size_t N>
std::optional<Fixed<N>> ToFixed(ExtendedBits x, int lowest) {
    constexpr int L = static_cast<int>(N);
    const int biased = x.signExponent & 0x7FFF;
    if (biased < 16383 + lowest || biased >= 16383 + 6 || (x.significand >> 63) == 0) {
        return std::nullopt;
    }
    const int shift = biased - 16383 - 63 + FractionBits<L>;  // of the significand's lowest bit
    Fixed<L> f{};
    const int limb = shift / 64, bit = shift % 64;
    f[limb] = x.significand << bit;
    if (bit != 0) f[limb + 1] = x.significand >> (64 - bit);
    return f;
}

template <std::size_t N>
int TopBit(const Fixed<N>& a) {
    constexpr int L = static_cast<int>(N);
    for (int i = L - 1; i >= 0; --i) {
        if (a[i] != 0) return 64 * i + 63 - std::countl_zero(a[i]);
    }
    return -1;
}

template <std::size_t N>
uint64_t BitsAt(const Fixed<N>& a, int lowest) {  // the 64 bits from `lowest` up
    constexpr int L = static_cast<int>(N);
    const int limb = lowest / 64, bit = lowest % 64;
    uint64_t bits = a[limb] >> bit;
    if (bit != 0 && limb + 1 < L) bits |= a[limb + 1] << (64 - bit);
    return bits;
}

// Rounded to nearest, or nothing when the error bound straddles the halfway point.
template <std::size_t N>
std::optional<ExtendedBits> ToExtended(bool negative, const Fixed<N>& value) {
    const int top = TopBit(value);
    const int lowest = top - 63;  // of the kept significand
    // Up to 64 of the dropped bits, from bit `unit` on: the error moves them by at most
    // ErrorBound / 2^unit and their own truncation by one more, and a value within that of the
    // midpoint is not decided. With 14 bits or more below the significand, the midpoints around
    // lie farther than the error, also next to a power of two.
    static_assert(ErrorBound == (uint64_t{1} << 12));
    if (lowest < 14) return std::nullopt;
    const int below = std::min(lowest, 64);
    const int unit = lowest - below;
    uint64_t significand = BitsAt(value, lowest);
    uint64_t dropped = BitsAt(value, unit);
    if (below < 64) dropped &= (uint64_t{1} << below) - 1;
    const uint64_t half = uint64_t{1} << (below - 1);
    const uint64_t slack = unit >= 13 ? 1 : (ErrorBound >> unit) + 1;
    if ((dropped > half ? dropped - half : half - dropped) <= slack) return std::nullopt;
    int biased = top - FractionBits<N> + 16383;
    if (dropped > half && ++significand == 0) {
        significand = uint64_t{1} << 63;
        ++biased;
    }
    return ExtendedBits{static_cast<uint16_t>((negative ? 0x8000 : 0) | biased), significand};
}

// The single nearest the extended value nearest `value`, or nothing when that is not certain.
// The extended rounding moves the value by at most half its last bit, 2^(top - 64) units, and
// the error bound adds at most 2^12 units more; where the interval this spans around `value`
// holds no midpoint between two singles, rounding to single is the same everywhere on it, so
// the single nearest `value` is the one stored. The 64 dropped bits below the single's 24 are
// read from `top - 87` up: with top >= 100 their last bit is worth 2^13 units or more, and the
// interval's half-width stays below 2^23 + 2 of it. A value next to a power of two is no
// exception: the midpoint below the power lies 2^(top - 25) units away.
std::optional<uint32_t> ToSingle(bool negative, const Fixed<2>& value) {
    const int top = TopBit(value);
    if (top < 100) return std::nullopt;
    const int lowest = top - 23;  // of the kept significand
    auto significand = static_cast<uint32_t>(BitsAt(value, lowest)) & 0xFFFFFF;
    const uint64_t dropped = BitsAt(value, lowest - 64);
    const uint64_t half = uint64_t{1} << 63;
    if ((dropped > half ? dropped - half : half - dropped) <= (uint64_t{1} << 24)) {
        return std::nullopt;
    }
    int biased = top - FractionBits<2> + 127;
    if (dropped > half && ++significand == (uint32_t{1} << 24)) {
        significand = uint32_t{1} << 23;
        ++biased;
    }
    return (negative ? 0x80000000u : 0) | static_cast<uint32_t>(biased) << 23 |
           (significand & 0x7FFFFF);
}

// |x| = q·pi/2 + r with |r| <= pi/4, and the series of |r|; each result asked for is rounded
// by `round`, with its sign and the series value; the other is left to `round`'s empty result.
template <std::size_t N, typename Round>
auto ReducedSineAndCosine(const Fixed<N>& magnitude, bool negative, Round round,
                          bool wantSine = true, bool wantCosine = true) {
    constexpr int L = static_cast<int>(N);
    const Fixed<L> quarterPi = ShiftRightOne(HalfPi<L>);
    Fixed<L> shifted = Add(magnitude, quarterPi);
    unsigned quadrant = 0;
    while (!Less(shifted, HalfPi<L>)) {
        shifted = Subtract(shifted, HalfPi<L>);
        ++quadrant;
    }
    const bool rNegative = Less(shifted, quarterPi);
    const Fixed<L> r = rNegative ? Subtract(quarterPi, shifted) : Subtract(shifted, quarterPi);
    // An even quadrant takes the sine from the sine series, an odd one from the cosine series.
    const bool even = quadrant % 2 == 0;
    const SeriesPair<L> series =
        Series(r, even ? wantSine : wantCosine, even ? wantCosine : wantSine);
    // sin(q·pi/2 + r) and cos(q·pi/2 + r) by quadrant; sin(-x) = -sin x, cos(-x) = cos x.
    const auto result = [&](bool sine) {
        if (!(sine ? wantSine : wantCosine)) return decltype(round(false, series.sine)){};
        const bool useSine = even == sine;
        bool resultNegative = sine ? (quadrant % 4 >= 2) : (quadrant % 4 == 1 || quadrant % 4 == 2);
        if (useSine && rNegative) resultNegative = !resultNegative;
        if (sine && negative) resultNegative = !resultNegative;
        const Fixed<L>& value = useSine ? series.sine : series.cosine;
        return round(resultNegative, value);
    };
    return std::pair{result(true), result(false)};
}

struct SineCosine {
    std::optional<ExtendedBits> sine, cosine;
};

// Both come from the same reduction of x and the same pair of series, of N limbs; a result
// not asked for is left empty.
template <std::size_t N>
SineCosine SineAndCosineOf(ExtendedBits x, bool wantSine, bool wantCosine) {
    // Two limbs hold arguments down to 2^-57 whole; more limbs, down to 2^-100.
    const std::optional<Fixed<N>> magnitude = ToFixed<N>(x, N == 2 ? -57 : -100);
    if (!magnitude) return {};
    const auto round = [](bool negative, const Fixed<N>& value) -> std::optional<ExtendedBits> {
        if (IsZero(value)) return std::nullopt;
        return ToExtended(negative, value);
    };
    const auto [sine, cosine] = ReducedSineAndCosine(*magnitude, (x.signExponent & 0x8000) != 0,
                                                     round, wantSine, wantCosine);
    return {sine, cosine};
}

// Two limbs decide most results of arguments from 2^-57 on, three all but results below about
// 2^-44 or next to a rounding boundary; four decide those too, down to 2^-100.
SineCosine SineAndCosine(ExtendedBits x, bool wantSine = true, bool wantCosine = true) {
    if ((x.signExponent & 0x7FFF) == 0 && x.significand == 0) {  // ±0
        return {x, ExtendedBits{16383, uint64_t{1} << 63}};
    }
    const auto complete = [wantSine, wantCosine](const SineCosine& both) {
        return (both.sine || !wantSine) && (both.cosine || !wantCosine);
    };
    const SineCosine coarse = SineAndCosineOf<2>(x, wantSine, wantCosine);
    if (complete(coarse)) return coarse;
    const SineCosine quick = SineAndCosineOf<3>(x, wantSine, wantCosine);
    if (complete(quick)) return quick;
    return SineAndCosineOf<4>(x, wantSine, wantCosine);
}

}  // namespace

std::optional<ExtendedBits> ExtendedSine(ExtendedBits x) {
    return SineAndCosine(x, true, false).sine;
}

std::optional<ExtendedBits> ExtendedCosine(ExtendedBits x) {
    return SineAndCosine(x, false, true).cosine;
}

void ExtendedSineAndCosine(ExtendedBits x, std::optional<ExtendedBits>& sine,
                           std::optional<ExtendedBits>& cosine) {
    const SineCosine both = SineAndCosine(x);
    sine = both.sine;
    cosine = both.cosine;
}

namespace {

// A value of two limbs with its sign apart.
struct SignedFixed {
    bool negative;
    Fixed<2> magnitude;
};

SignedFixed Product(const SignedFixed& a, const Fixed<2>& b) {
    return {a.negative, Multiply(a.magnitude, b)};
}

SignedFixed Sum(const SignedFixed& a, const SignedFixed& b) {
    if (a.negative == b.negative) return {a.negative, Add(a.magnitude, b.magnitude)};
    return Less(a.magnitude, b.magnitude)
               ? SignedFixed{b.negative, Subtract(b.magnitude, a.magnitude)}
               : SignedFixed{a.negative, Subtract(a.magnitude, b.magnitude)};
}

SignedFixed Difference(const SignedFixed& a, const SignedFixed& b) {
    return Sum(a, {!b.negative, b.magnitude});
}

// Every this many multiples one comes from the series; those between are turned on from it.
constexpr int StepsPerSeries = 16;

}  // namespace

// The series give sin and cos of a multiple of the step within 2^7 units (the reduction under 2,
// each of the seventeen-odd terms of an argument up to pi/4 under 3), and cos and sin of the step
// itself, below 2^-5, within 2^5 units (under ten terms). Turning (s, c) on by the step gives
// s·C + c·S and c·C - s·S: each of the two products truncated (under 1 unit each), the step's
// errors times |s|, |c| <= 1 (under 2·2^5), and the errors so far times C + S < 1.02. From a
// series value, 15 turns stay under 1.02^15·2^7 + 66·16.9 < 1300 units, within the 2^12 that
// ToSingle allows for.
void SingleSinesAndCosinesOfMultiples(ExtendedBits step, const ExtendedBits* multiples, int count,
                                      uint32_t* sines, uint32_t* cosines, bool* decided) {
    const auto keep = [](bool negative, const Fixed<2>& value) {
        return SignedFixed{negative, value};
    };
    const std::optional<Fixed<2>> stepMagnitude = ToFixed<2>(step, -57);
    std::optional<std::pair<SignedFixed, SignedFixed>> turn;
    if (stepMagnitude && (step.signExponent & 0x8000) == 0 &&
        (step.signExponent & 0x7FFF) < 16383 - 5) {
        turn = ReducedSineAndCosine(*stepMagnitude, false, keep);  // (sin, cos) of the step
    }
    SignedFixed sine{false, {}}, cosine{false, {}};
    bool known = false;
    for (int k = 0; k < count; ++k) {
        decided[k] = false;
        if (k % StepsPerSeries == 0 || !known || !turn) {
            known = false;
            const ExtendedBits x = multiples[k];
            if ((x.signExponent & 0x7FFF) == 0 && x.significand == 0) {
                sine = {false, {}};
                cosine = {false, One<2>};
                known = true;
            } else if (const std::optional<Fixed<2>> magnitude = ToFixed<2>(x, -57)) {
                std::tie(sine, cosine) =
                    ReducedSineAndCosine(*magnitude, (x.signExponent & 0x8000) != 0, keep);
                known = true;
            }
            if (!known) continue;
        } else {
            const SignedFixed& stepSine = turn->first;
            const SignedFixed& stepCosine = turn->second;
            const SignedFixed s =
                Sum(Product(sine, stepCosine.magnitude), Product(cosine, stepSine.magnitude));
            cosine = Difference(Product(cosine, stepCosine.magnitude),
                                Product(sine, stepSine.magnitude));
            sine = s;
        }
        const std::optional<uint32_t> s = ToSingle(sine.negative, sine.magnitude);
        const std::optional<uint32_t> c = ToSingle(cosine.negative, cosine.magnitude);
        if (s && c) {
            sines[k] = *s;
            cosines[k] = *c;
            decided[k] = true;
        }
    }
}

bool SingleSineAndCosine(ExtendedBits x, uint32_t& sine, uint32_t& cosine) {
    // Arguments below 2^-57 have bits below 2^-120.
    const std::optional<Fixed<2>> magnitude = ToFixed<2>(x, -57);
    if (!magnitude) return false;
    const auto [s, c] = ReducedSineAndCosine(*magnitude, (x.signExponent & 0x8000) != 0, ToSingle);
    if (!s || !c) return false;
    sine = *s;
    cosine = *c;
    return true;
}
