#include "tests/extended/cases.h"

#include <algorithm>
#include <bit>

namespace {

constexpr uint64_t IntegerBit = uint64_t{1} << 63;
constexpr uint64_t QuietBit = uint64_t{1} << 62;
constexpr int Bias = 16383;
constexpr int MaxFiniteBiased = 0x7FFE;

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

bool IsFinite(ExtendedBits x) {
    const int biased = x.signExponent & 0x7FFF;
    if (biased == 0) return (x.significand & IntegerBit) == 0;  // zero or denormal
    return biased != 0x7FFF && (x.significand & IntegerBit) != 0;
}

// The biased exponent clamped to the finite range, with the integer bit the range needs.
ExtendedBits Finite(bool negative, int biased, uint64_t significand) {
    biased = std::clamp(biased, 0, MaxFiniteBiased);
    significand = biased == 0 ? significand & ~IntegerBit : significand | IntegerBit;
    return {static_cast<uint16_t>((negative ? 0x8000 : 0) | biased), significand};
}

// A nonzero integer of up to 64 bits as a normal value of exponent `exponent` (of its leading
// bit, unbiased).
ExtendedBits Normalized(bool negative, int exponent, uint64_t integer) {
    return Finite(negative, exponent + Bias, integer << std::countl_zero(integer));
}

}  // namespace

ExtendedBits Nudged(ExtendedBits x, int64_t steps) {
    if (!IsFinite(x)) return x;
    // Magnitudes in order are consecutive integers: biased exponent above, fraction below.
    using U128 = unsigned __int128;
    const int biased = x.signExponent & 0x7FFF;
    const U128 key = (U128(biased) << 63) | (x.significand & ~IntegerBit);
    const U128 largest = (U128(MaxFiniteBiased) << 63) | ~IntegerBit;
    U128 moved;
    if (steps < 0) {
        const auto down = static_cast<uint64_t>(-(steps + 1)) + 1;
        moved = key > down ? key - down : 0;
    } else {
        moved = std::min(largest, key + static_cast<uint64_t>(steps));
    }
    const int newBiased = static_cast<int>(moved >> 63);
    const uint64_t fraction = static_cast<uint64_t>(moved) & ~IntegerBit;
    return {static_cast<uint16_t>((x.signExponent & 0x8000) | newBiased),
            newBiased == 0 ? fraction : fraction | IntegerBit};
}

CaseSource::CaseSource(uint64_t seed) {
    for (uint64_t& word : state_) word = SplitMix(seed);
}

uint64_t CaseSource::Random() {  // xoshiro256**
    const uint64_t result = std::rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = std::rotl(state_[3], 45);
    return result;
}

uint64_t CaseSource::Below(uint64_t bound) {
    return static_cast<uint64_t>((static_cast<unsigned __int128>(Random()) * bound) >> 64);
}

ExtendedBits CaseSource::WithSign(ExtendedBits x) {
    if (OneIn(2)) x.signExponent ^= 0x8000;
    return x;
}

// A single of magnitude about 1e-3 .. 1e10, as the program's values are.
ExtendedBits CaseSource::ProgramSingle() {
    const uint64_t mantissa = Random() >> 41;  // 23 bits
    return WithSign(Finite(false, Between(-10, 33) + Bias, mantissa << 40));
}

ExtendedBits CaseSource::AnyExponent() {
    const int biased = static_cast<int>(Below(0x8000));
    uint64_t significand = Random();
    if (biased == 0x7FFF)
        significand |= IntegerBit;  // an infinity or a NaN
    else if (biased == 0)
        significand &= ~IntegerBit;
    else
        significand |= IntegerBit;
    if (significand == 0) significand = 1;
    return WithSign({static_cast<uint16_t>(biased), significand});
}

ExtendedBits CaseSource::NearOne() {
    const uint64_t delta = Random() >> Between(40, 63);
    return WithSign(OneIn(2) ? Finite(false, Bias, IntegerBit | delta)
                             : Finite(false, Bias - 1, ~uint64_t{0} - delta));
}

ExtendedBits CaseSource::Special() {
    const uint64_t payload = Random() >> Between(2, 63);
    const ExtendedBits table[] = {
        {0, 0},                                     // zero
        {0x7FFF, IntegerBit},                       // infinity
        {0xFFFF, IntegerBit | QuietBit},            // the default NaN (and its positive twin)
        {0x7FFF, IntegerBit | QuietBit | payload},  // quiet NaN
        {0x7FFF, IntegerBit | payload | 1},         // signalling NaN
        {0x7FFF, IntegerBit | 1},                   // the smallest signalling NaN
        {0x7FFF, ~uint64_t{0}},                     // the largest quiet NaN
        {MaxFiniteBiased, ~uint64_t{0}},            // the largest finite value
        {1, IntegerBit},                            // the smallest normal value
        {0, 1},                                     // the smallest denormal
        {0, ~IntegerBit},                           // the largest denormal
        {Bias, IntegerBit},                         // one
    };
    return WithSign(table[Below(std::size(table))]);
}

ExtendedBits CaseSource::Denormal() {
    uint64_t significand = (Random() & ~IntegerBit) >> Between(0, 62);
    if (significand == 0) significand = 1;
    return WithSign({0, significand});
}

// A significand of few bits: sums, products and quotients of such values are often exact or
// exactly halfway between two results.
ExtendedBits CaseSource::Short(int exponent) {
    const int bits = OneIn(2) ? Between(1, 8) : Between(24, 36);
    const uint64_t integer = (Random() >> (64 - bits)) | (uint64_t{1} << (bits - 1));
    return WithSign(Normalized(false, exponent, integer));
}

// Unnormals, pseudo-denormals, pseudo-infinities and pseudo-NaNs.
ExtendedBits CaseSource::Unsupported() {
    const uint64_t fraction = Random() & ~IntegerBit;
    switch (Below(3)) {
        case 0:
            return WithSign({static_cast<uint16_t>(Between(1, MaxFiniteBiased)), fraction});
        case 1:
            return WithSign({0, fraction | IntegerBit});
        default:
            return WithSign({0x7FFF, OneIn(2) ? 0 : fraction});
    }
}

// Whole numbers, halves and their neighbours, around the limits of int32 and int64 too.
ExtendedBits CaseSource::NearInteger() {
    int bits;
    switch (Below(4)) {
        case 0:
            bits = 31;
            break;
        case 1:
            bits = 63;
            break;
        default:
            bits = Between(1, 64);
    }
    // n = random integer of about `bits` bits, or exactly 2^bits - 1 or 2^bits.
    uint64_t n = bits == 64 ? Random() : Random() >> (64 - bits);
    if (OneIn(4)) n = bits == 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
    if (OneIn(4)) n = bits == 64 ? 0 : uint64_t{1} << bits;
    ExtendedBits x{0, 0};
    if (n != 0) x = Normalized(false, 63 - std::countl_zero(n), n);
    if (OneIn(2)) {  // a half: n + 0.5, when 64 bits hold it
        const int top = n == 0 ? -1 : 63 - std::countl_zero(n);
        if (top < 63) {
            const unsigned __int128 twice = (static_cast<unsigned __int128>(n) << 1) | 1;
            const int twiceTop = top + 1;
            x = Normalized(false, twiceTop - 1, static_cast<uint64_t>(twice) << (63 - twiceTop));
        }
    }
    if (!OneIn(3)) x = Nudged(x, static_cast<int64_t>(Below(7)) - 3);
    return WithSign(x);
}

// Midpoints between neighbouring singles and their neighbours: normal, denormal, at the top of
// the range (where a tie overflows) and below the smallest denormal.
// Values whose rounding to double is close to a decision: a double's last bit followed by a tie,
// just under or over it, in the normal and the denormal range and at the largest double.
ExtendedBits CaseSource::NearDoubleBoundary() {
    ExtendedBits x;
    switch (Below(3)) {
        case 0: {  // halfway between two normal doubles, the largest included
            const int exponent = OneIn(8) ? 1023 : Between(-1022, 1023);
            const uint64_t fraction = Random() >> 12;
            x = Finite(false, exponent + Bias, (fraction << 11) | (uint64_t{1} << 10));
            break;
        }
        case 1: {  // (2m + 1) · 2^-1075, halfway between two denormal doubles
            const uint64_t m = Random() >> Between(11, 63);
            const uint64_t odd = 2 * m + 1;
            x = Normalized(false, 63 - std::countl_zero(odd) - 1075, odd);
            break;
        }
        default:  // around the smallest denormal double and its half
            x = Normalized(false, Between(-1077, -1073), 1);
    }
    if (!OneIn(3)) x = Nudged(x, static_cast<int64_t>(Below(7)) - 3);
    return WithSign(x);
}

ExtendedBits CaseSource::NearSingleBoundary() {
    ExtendedBits x;
    switch (Below(4)) {
        case 0: {  // normal singles, the largest included
            const int exponent = OneIn(8) ? 127 : Between(-126, 127);
            const uint64_t fraction = exponent == 127 && OneIn(2) ? 0x7FFFFF : Random() >> 41;
            x = Finite(false, exponent + Bias, (fraction << 40) | (uint64_t{1} << 39));
            break;
        }
        case 1: {  // (2m + 1) · 2^-150, halfway between two denormal singles
            const uint64_t m = Random() >> Between(40, 63);
            const uint64_t odd = 2 * m + 1;
            x = Normalized(false, 63 - std::countl_zero(odd) - 150, odd);
            break;
        }
        case 2:  // around the smallest single denormal and its half
            x = Normalized(false, Between(-152, -148), 1);
            break;
        default:  // singles exactly
            x = Finite(false, Between(-126, 127) + Bias, (Random() >> 40) << 40);
    }
    if (!OneIn(3)) x = Nudged(x, static_cast<int64_t>(Below(7)) - 3);
    return WithSign(x);
}

ExtendedBits CaseSource::AnyOperand() {
    switch (Below(10)) {
        case 0:
        case 1:
            return ProgramSingle();
        case 2:
            return AnyExponent();
        case 3:
            return NearOne();
        case 4:
            return Special();
        case 5:
            return Denormal();
        case 6:
            return Short(Between(-40, 40));
        case 7:
            return OneIn(8) ? Unsupported() : NearInteger();
        case 8:
            return NearSingleBoundary();
        default:
            return {static_cast<uint16_t>(Random()), Random()};  // any 80 bits
    }
}

Case CaseSource::Arithmetic(Operation op) {
    ExtendedBits a = AnyOperand(), b = AnyOperand();
    switch (Below(8)) {
        case 0:
        case 1:
        case 2:
            break;  // independent
        case 3: {   // near-equal: subtracting them cancels
            b = Nudged(a, static_cast<int64_t>(Random() >> Between(40, 63)) * (OneIn(2) ? 1 : -1));
            if (OneIn(2)) {  // the same exponent, other low bits
                b.significand ^= Random() >> Between(1, 63);
                if ((a.signExponent & 0x7FFF) != 0) b.significand |= IntegerBit;
            }
            if (OneIn(2)) b.signExponent ^= 0x8000;
            break;
        }
        case 4: {  // short significands far apart: sums land exactly halfway
            const int exponent = Between(-16380, 16380);
            a = Short(exponent);
            b = Short(exponent - Between(60, 68));
            if (OneIn(2)) std::swap(a, b);
            break;
        }
        case 5: {  // short significands: exact and halfway products, exact quotients
            a = Short(Between(-30, 30));
            b = Short(Between(-30, 30));
            if (op == Operation::Divide && OneIn(2)) {
                a = SoftResult(Operation::Multiply, a, b);  // a / b is then exact
            }
            break;
        }
        case 6: {  // results at the edges of the range: underflow to denormals, overflow
            const bool low = !OneIn(3);
            const int target = low ? Between(-72, 2) : Between(MaxFiniteBiased - 2, 0x7FFF);
            const bool aNegative = OneIn(2), bNegative = OneIn(2);
            const uint64_t sa = OneIn(3) ? Short(0).significand : Random();
            const uint64_t sb = OneIn(3) ? Short(0).significand : Random();
            if (op == Operation::Add || op == Operation::Subtract) {
                a = Finite(aNegative, low ? Between(0, 3) : MaxFiniteBiased, sa);
                b = Finite(bNegative,
                           low ? Between(0, 3) : Between(MaxFiniteBiased - 1, MaxFiniteBiased), sb);
                break;
            }
            // The result's biased exponent is about ea + eb - Bias for a product and
            // ea - eb + Bias for a quotient; ea is drawn where eb stays in range.
            const bool quotient = op == Operation::Divide;
            const int lowest =
                std::max(1, quotient ? target - Bias + 1 : target + Bias - MaxFiniteBiased);
            const int highest = std::min(
                MaxFiniteBiased, quotient ? target - Bias + MaxFiniteBiased : target + Bias - 1);
            const int ea = Between(lowest, std::max(lowest, highest));
            a = Finite(aNegative, ea, sa);
            b = Finite(bNegative, quotient ? ea - target + Bias : target - ea + Bias, sb);
            break;
        }
        default:  // a denormal with anything
            a = Denormal();
            if (OneIn(2)) std::swap(a, b);
    }
    return {op, a, b};
}

Case CaseSource::Comparison() {
    ExtendedBits a = AnyOperand(), b = AnyOperand();
    switch (Below(4)) {
        case 0:
            b = a;
            break;
        case 1:
            b = {static_cast<uint16_t>(a.signExponent ^ 0x8000), a.significand};  // -0 and +0
            break;
        case 2:
            b = Nudged(a, OneIn(2) ? 1 : -1);
            break;
        default:
            break;
    }
    return {Operation::Compare, a, b};
}

Case CaseSource::Conversion(Operation op) {
    const int width = op == Operation::FromSingle  ? 32
                      : op == Operation::FromInt16 ? 16
                      : op == Operation::FromInt32 ? 32
                                                   : 64;
    uint64_t value = Random() >> Between(0, 63);
    if (OneIn(2)) value = 0 - value;                         // negative integers
    if (OneIn(8)) value = uint64_t{1} << (width - 1);        // the most negative integer
    if (OneIn(8)) value = (uint64_t{1} << (width - 1)) - 1;  // the largest
    if (op == Operation::FromSingle || op == Operation::FromDouble) {
        value = Random();
        const bool single = op == Operation::FromSingle;
        const int fraction = single ? 23 : 52;
        const uint64_t exponentMask = single ? 0x7F800000u : 0x7FF0000000000000u;
        switch (Below(4)) {
            case 0:  // infinities and NaNs with payloads
                value |= exponentMask;
                if (OneIn(4)) value &= ~((uint64_t{1} << fraction) - 1);
                break;
            case 1:  // zeros and denormals
                value &= ~exponentMask;
                value &= ~((uint64_t{1} << fraction) - 1) | (Random() >> Between(0, 63));
                break;
            default:
                break;
        }
    }
    if (width < 64) value &= (uint64_t{1} << width) - 1;
    return {op, {0, value}, {}};
}

Case CaseSource::Next() {
    const auto roll = Below(100);
    if (roll < 18) return Arithmetic(Operation::Add);
    if (roll < 34) return Arithmetic(Operation::Subtract);
    if (roll < 52) return Arithmetic(Operation::Multiply);
    if (roll < 70) return Arithmetic(Operation::Divide);
    if (roll < 72) return {Operation::Negate, AnyOperand(), {}};
    if (roll < 78) return Comparison();
    if (roll < 80) return Conversion(Operation::FromSingle);
    if (roll < 82) return Conversion(Operation::FromDouble);
    if (roll < 83) return Conversion(Operation::FromInt16);
    if (roll < 84) return Conversion(Operation::FromInt32);
    if (roll < 85) return Conversion(Operation::FromInt64);
    if (roll < 89) return {Operation::ToSingle, OneIn(3) ? AnyOperand() : NearSingleBoundary(), {}};
    if (roll < 91) return {Operation::ToDouble, OneIn(3) ? AnyOperand() : NearDoubleBoundary(), {}};
    if (roll < 96) return {Operation::RoundInt32, OneIn(3) ? AnyOperand() : NearInteger(), {}};
    return {Operation::RoundInt64, OneIn(3) ? AnyOperand() : NearInteger(), {}};
}
