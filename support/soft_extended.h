#pragma once

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "support/wide_unsigned.h"

// The x87's double-extended real in integers only, for compilers whose long double is not that
// format. Every result is the co-processor's under the control word the program runs with
// (64-bit precision, round to nearest with ties to even, all exceptions masked), bit for bit:
// gradual underflow to denormals, overflow to infinity, signed zeros, and the x87's NaN rules.

// The 80 bits as the co-processor stores them: sign and 15-bit biased exponent, then the 64-bit
// significand with its explicit integer bit.
struct ExtendedBits {
    uint16_t signExponent = 0;
    uint64_t significand = 0;
    friend constexpr bool operator==(ExtendedBits, ExtendedBits) = default;
};

namespace soft_extended_detail {

using U128 = Unsigned128;

constexpr int Bias = 16383;
constexpr int MaxBiased = 0x7FFF;  // infinities and NaNs
constexpr uint64_t IntegerBit = uint64_t{1} << 63;
constexpr uint64_t QuietBit = uint64_t{1} << 62;
// What an invalid operation gives: the "real indefinite".
constexpr ExtendedBits Indefinite{0xFFFF, IntegerBit | QuietBit};

constexpr int CountLeadingZeros(U128 value) noexcept {
    const auto high = static_cast<uint64_t>(value >> 64);
    return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<uint64_t>(value));
}

constexpr int CountLeadingZeros(uint64_t value) noexcept {
    return std::countl_zero(value);
}

// Drops the low `shift` bits (shift >= 1) of `value`, rounding to nearest with ties to even;
// `sticky` stands for nonzero bits below the lowest bit of `value`. Every rounding of the type
// comes down to this, on 128 bits or, for a value that fits, on 64.
template <typename Bits>
constexpr Bits ShiftRightRounded(Bits value, int shift, bool sticky) noexcept {
    constexpr int width = sizeof(Bits) * 8;
    if (shift > width) return 0;  // below half of the lowest kept bit
    const Bits kept = shift == width ? Bits{0} : value >> shift;
    const Bits half = Bits{1} << (shift - 1);
    const Bits dropped = value & ((half << 1) - 1);
    const bool above = dropped > half || (dropped == half && sticky);
    const bool tie = dropped == half && !sticky;
    return kept + ((above || (tie && (kept & 1) != 0)) ? 1 : 0);
}

// value >> distance (1 <= distance <= 127) with a lowest bit set where that drops any nonzero
// bit; on the two 64-bit halves, as RoundNormalWide is.
constexpr U128 ShiftRightSticky(U128 value, int distance) noexcept {
    const auto high = static_cast<uint64_t>(value >> 64);
    const auto low = static_cast<uint64_t>(value);
    uint64_t newHigh = 0, newLow;
    bool lost;
    if (distance >= 64) {
        const int rest = distance - 64;
        lost = low != 0 || (rest > 0 && (high & ((uint64_t{1} << rest) - 1)) != 0);
        newLow = high >> rest;
    } else {
        lost = (low & ((uint64_t{1} << distance) - 1)) != 0;
        newLow = low >> distance | high << (64 - distance);
        newHigh = high >> distance;
    }
    return (U128{newHigh} << 64) | (newLow | (lost ? 1 : 0));
}

// The 128-bit product of two 64-bit significands. WebAssembly multiplies 64 bits to the low 64
// only, and the compiler's 128-bit product there is a library call that multiplies all 128
// bits: the portable type's four 32-bit pieces do it inline.
constexpr U128 FullProduct(uint64_t a, uint64_t b) noexcept {
#if defined(__wasm__)
    const PortableUnsigned128 product = PortableUnsigned128::WideProduct(a, b);
    return (U128{product.High()} << 64) | static_cast<uint64_t>(product);
#else
    return U128{a} * b;
#endif
}

// A value rounded to a binary format of `Precision` significant bits: the significand carries
// its leading bit at Precision - 1 for normal numbers; biased exponent 0 marks a denormal (or
// zero), Limit an overflow.
struct Rounded {
    int32_t biased;
    uint64_t significand;
};

template <int Precision, int FormatBias, int Limit, typename Bits>
constexpr Rounded RoundBits(int32_t exponent, Bits significand, bool sticky) noexcept {
    constexpr int width = sizeof(Bits) * 8;
    const int top = width - 1 - CountLeadingZeros(significand);
    int32_t biased = exponent + top + FormatBias;
    int32_t shift = top - (Precision - 1);
    if (biased < 1) {  // the lowest bit of a denormal fixes the shift
        shift += 1 - biased;
        biased = 0;
    }
    Bits rounded =
        shift > 0 ? ShiftRightRounded(significand, shift, sticky) : significand << -shift;
    const Bits leading = Bits{1} << (Precision - 1);
    // A denormal rounded up to the smallest normal value.
    if (biased == 0 && rounded >= leading) biased = 1;
    if constexpr (Precision < width) {
        if (rounded >= leading << 1) {
            rounded >>= 1;
            ++biased;
        }
    }
    if (biased >= Limit) return {Limit, 0};
    return {biased, static_cast<uint64_t>(rounded)};
}

// A normal result of 65 to 128 bits rounded to 64: the same rounding on the two 64-bit halves,
// which keeps 128-bit shifts by a variable count (calls into the run-time library on 32-bit
// targets) out of the type's commonest path.
template <int Limit>
constexpr Rounded RoundNormalWide(int32_t biased, uint64_t high, uint64_t low, int shift,
                                  bool sticky) noexcept {
    uint64_t kept, dropped, half;
    if (shift == 64) {
        kept = high;
        dropped = low;
        half = uint64_t{1} << 63;
    } else {
        kept = high << (64 - shift) | low >> shift;
        half = uint64_t{1} << (shift - 1);
        dropped = low & ((half << 1) - 1);
    }
    const bool above = dropped > half || (dropped == half && sticky);
    const bool tie = dropped == half && !sticky;
    if (above || (tie && (kept & 1) != 0)) {
        if (++kept == 0) {  // carried out of the top: 2^64 is 2^63 a binade up
            kept = uint64_t{1} << 63;
            ++biased;
        }
    }
    if (biased >= Limit) return {Limit, 0};
    return {biased, kept};
}

// Rounds (significand + sticky) · 2^exponent, significand nonzero, to nearest with gradual
// underflow. A caller that passes `sticky` keeps at least Precision + 2 bits in `significand`.
template <int Precision, int FormatBias, int Limit>
[[gnu::always_inline]] constexpr Rounded RoundToFormat(int32_t exponent, U128 significand,
                                                       bool sticky) noexcept {
    const auto high = static_cast<uint64_t>(significand >> 64);
    const auto low = static_cast<uint64_t>(significand);
    if (high == 0) return RoundBits<Precision, FormatBias, Limit>(exponent, low, sticky);
    if constexpr (Precision == 64) {
        const int top = 127 - std::countl_zero(high);
        const int32_t biased = exponent + top + FormatBias;
        if (biased >= 1) {
            return RoundNormalWide<Limit>(biased, high, low, top - 63, sticky);
        }
    }
    return RoundBits<Precision, FormatBias, Limit>(exponent, significand, sticky);
}

}  // namespace soft_extended_detail

class SoftExtended {
  public:
    constexpr SoftExtended() = default;  // +0
    template <std::integral Integer>
    constexpr SoftExtended(Integer value) noexcept {
        static_assert(sizeof(Integer) <= 8);
        bool negative = false;
        if constexpr (std::is_signed_v<Integer>) negative = value < 0;
        const auto magnitude = static_cast<uint64_t>(value);  // modulo 2^64: exact for negatives
        *this = Round(negative, 0, negative ? 0 - magnitude : magnitude, false);
    }
    constexpr SoftExtended(float value) noexcept {
        *this = FromSingleBits(std::bit_cast<uint32_t>(value));
    }
    constexpr SoftExtended(double value) noexcept {
        const auto bits = std::bit_cast<uint64_t>(value);
        const bool negative = (bits >> 63) != 0;
        const int biased = static_cast<int>(bits >> 52) & 0x7FF;
        const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
        *this = WidenBinary(negative, biased, fraction, 52, 0x7FF, 1023);
    }

    static constexpr SoftExtended FromBits(uint16_t signExponent, uint64_t significand) noexcept {
        SoftExtended x;
        x.significand_ = significand;
        x.signExponent_ = signExponent;
        return x;
    }
    static constexpr SoftExtended FromBits(ExtendedBits bits) noexcept {
        return FromBits(bits.signExponent, bits.significand);
    }
    constexpr ExtendedBits Bits() const noexcept { return {signExponent_, significand_}; }

    // Rounded to the program's stored single: what the co-processor's store to a float gives.
    constexpr float ToSingle() const noexcept { return std::bit_cast<float>(ToSingleBits()); }
    explicit constexpr operator float() const noexcept { return ToSingle(); }
    // Rounded to the nearest double, ties to even, as a store to a double gives.
    constexpr double ToDouble() const noexcept { return std::bit_cast<double>(ToDoubleBits()); }
    explicit constexpr operator double() const noexcept { return ToDouble(); }

    // Rounded to an integer, ties to even; out of range, infinite or NaN gives the "integer
    // indefinite", the most negative value, as the co-processor's integer store does.
    constexpr int32_t RoundToInt32() const noexcept { return RoundToInteger<int32_t>(); }
    constexpr int64_t RoundToInt64() const noexcept { return RoundToInteger<int64_t>(); }

    constexpr SoftExtended operator-() const noexcept {
        return FromBits(signExponent_ ^ 0x8000, significand_);
    }
    constexpr SoftExtended operator+() const noexcept { return *this; }

    friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) noexcept {
        return Add(a, b, false);
    }
    friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) noexcept {
        return Add(a, b, true);
    }
    friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) noexcept {
        return Multiply(a, b);
    }
    friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) noexcept {
        return Divide(a, b);
    }
    constexpr SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    constexpr SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    constexpr SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
    constexpr SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

    // NaN and the unsupported encodings compare unordered with everything; -0 equals +0.
    friend constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
        return Compare(a, b);
    }
    friend constexpr bool operator==(SoftExtended a, SoftExtended b) {
        return Compare(a, b) == std::partial_ordering::equivalent;
    }

  private:
    using U128 = soft_extended_detail::U128;
    enum class Kind { Zero, Finite, Infinity, QuietNaN, SignallingNaN, Unsupported };

    // A finite value as significand · 2^exponent.
    struct Finite {
        bool negative;
        int32_t exponent;
        uint64_t significand;
    };

    constexpr bool Negative() const noexcept { return (signExponent_ & 0x8000) != 0; }
    constexpr int Biased() const noexcept { return signExponent_ & 0x7FFF; }

    constexpr Kind Classify() const noexcept {
        using namespace soft_extended_detail;
        const int biased = Biased();
        const bool integerBit = (significand_ & IntegerBit) != 0;
        // Exponent 0 holds zeros and denormals, and the pseudo-denormals with the integer bit
        // set, which the co-processor takes as numbers.
        if (biased == 0) return significand_ == 0 ? Kind::Zero : Kind::Finite;
        if (!integerBit) return Kind::Unsupported;  // unnormals, pseudo-infinities, pseudo-NaNs
        if (biased != MaxBiased) return Kind::Finite;
        if (significand_ == IntegerBit) return Kind::Infinity;
        return (significand_ & QuietBit) != 0 ? Kind::QuietNaN : Kind::SignallingNaN;
    }
    static constexpr bool IsNaNOrUnsupported(Kind kind) noexcept {
        return kind == Kind::QuietNaN || kind == Kind::SignallingNaN || kind == Kind::Unsupported;
    }

    // Zeros too, with the exponent of a denormal.
    constexpr Finite Unpack() const noexcept {
        const int biased = Biased() == 0 ? 1 : Biased();
        return {Negative(), biased - soft_extended_detail::Bias - 63, significand_};
    }

    static constexpr SoftExtended Zero(bool negative) noexcept {
        return FromBits(negative ? 0x8000 : 0, 0);
    }
    static constexpr SoftExtended Infinity(bool negative) noexcept {
        return FromBits((negative ? 0x8000 : 0) | soft_extended_detail::MaxBiased,
                        soft_extended_detail::IntegerBit);
    }
    static constexpr SoftExtended Indefinite() noexcept {
        return FromBits(soft_extended_detail::Indefinite);
    }

    // The one rounding of every arithmetic result to the extended format.
    static constexpr SoftExtended Round(bool negative, int32_t exponent, U128 significand,
                                        bool sticky) noexcept {
        using namespace soft_extended_detail;
        if (significand == 0) return Zero(negative);
        const Rounded r = RoundToFormat<64, Bias, MaxBiased>(exponent, significand, sticky);
        if (r.biased == MaxBiased) return Infinity(negative);
        return FromBits(static_cast<uint16_t>((negative ? 0x8000 : 0) | r.biased), r.significand);
    }

    // A float or double: exact; a signalling NaN is quieted, its payload kept at the top.
    static constexpr SoftExtended WidenBinary(bool negative, int biased, uint64_t fraction,
                                              int fractionBits, int maxBiased, int bias) noexcept {
        using namespace soft_extended_detail;
        const uint16_t sign = negative ? 0x8000 : 0;
        if (biased == maxBiased) {
            if (fraction == 0) return Infinity(negative);
            return FromBits(sign | MaxBiased,
                            IntegerBit | QuietBit | (fraction << (63 - fractionBits)));
        }
        if (biased == 0 && fraction == 0) return Zero(negative);
        const uint64_t significand =
            biased == 0 ? fraction : fraction | uint64_t{1} << fractionBits;
        const int exponent = (biased == 0 ? 1 : biased) - bias - fractionBits;
        // Exact, and normal even from a denormal: only the leading bit moves to the top.
        const int shift = std::countl_zero(significand);
        return FromBits(static_cast<uint16_t>(sign | (exponent + 63 - shift + Bias)),
                        significand << shift);
    }
    static constexpr SoftExtended FromSingleBits(uint32_t bits) noexcept {
        return WidenBinary((bits >> 31) != 0, static_cast<int>(bits >> 23) & 0xFF, bits & 0x7FFFFF,
                           23, 0xFF, 127);
    }

    // Of two NaNs the one with the larger significand, the positive one of two equal ones; an
    // unsupported encoding gives the indefinite even beside a NaN. Quieted on the way out.
    static constexpr SoftExtended PropagateNaN(SoftExtended a, SoftExtended b) noexcept {
        using namespace soft_extended_detail;
        const Kind ka = a.Classify(), kb = b.Classify();
        if (ka == Kind::Unsupported || kb == Kind::Unsupported) return Indefinite();
        const bool aNaN = ka != Kind::Zero && ka != Kind::Finite && ka != Kind::Infinity;
        const bool bNaN = kb != Kind::Zero && kb != Kind::Finite && kb != Kind::Infinity;
        SoftExtended pick = aNaN ? a : b;
        if (aNaN && bNaN) {
            if (b.significand_ > a.significand_ ||
                (b.significand_ == a.significand_ && !b.Negative())) {
                pick = b;
            }
        }
        pick.significand_ |= QuietBit;
        return pick;
    }

    static constexpr SoftExtended Add(SoftExtended a, SoftExtended b, bool subtract) noexcept {
        const Kind ka = a.Classify(), kb = b.Classify();
        if (IsNaNOrUnsupported(ka) || IsNaNOrUnsupported(kb)) return PropagateNaN(a, b);
        const bool bNegative = b.Negative() != subtract;
        if (ka == Kind::Infinity) {
            return kb == Kind::Infinity && a.Negative() != bNegative ? Indefinite() : a;
        }
        if (kb == Kind::Infinity) return Infinity(bNegative);
        if (ka == Kind::Zero && kb == Kind::Zero) return Zero(a.Negative() && bNegative);

        Finite x = a.Unpack(), y = b.Unpack();
        y.negative = bNegative;
        if (y.exponent > x.exponent) std::swap(x, y);
        // 63 guard bits below each significand; what the alignment shifts out of the smaller
        // one is kept as a sticky lowest bit.
        const U128 big = U128{x.significand} << 63;
        U128 small = U128{y.significand} << 63;
        const int32_t distance = x.exponent - y.exponent;
        if (distance >= 128) {
            small = small != 0 ? 1 : 0;
        } else if (distance > 0) {
            small = soft_extended_detail::ShiftRightSticky(small, distance);
        }
        if (x.negative == y.negative) return Round(x.negative, x.exponent - 63, big + small, false);
        if (big == small) return Zero(false);
        return big > small ? Round(x.negative, x.exponent - 63, big - small, false)
                           : Round(y.negative, x.exponent - 63, small - big, false);
    }

    static constexpr SoftExtended Multiply(SoftExtended a, SoftExtended b) noexcept {
        const Kind ka = a.Classify(), kb = b.Classify();
        if (IsNaNOrUnsupported(ka) || IsNaNOrUnsupported(kb)) return PropagateNaN(a, b);
        const bool negative = a.Negative() != b.Negative();
        if (ka == Kind::Infinity || kb == Kind::Infinity) {
            return ka == Kind::Zero || kb == Kind::Zero ? Indefinite() : Infinity(negative);
        }
        if (ka == Kind::Zero || kb == Kind::Zero) return Zero(negative);
        const Finite x = a.Unpack(), y = b.Unpack();
        return Round(negative, x.exponent + y.exponent,
                     soft_extended_detail::FullProduct(x.significand, y.significand), false);
    }

    static constexpr SoftExtended Divide(SoftExtended a, SoftExtended b) noexcept {
        const Kind ka = a.Classify(), kb = b.Classify();
        if (IsNaNOrUnsupported(ka) || IsNaNOrUnsupported(kb)) return PropagateNaN(a, b);
        const bool negative = a.Negative() != b.Negative();
        if (ka == Kind::Infinity) return kb == Kind::Infinity ? Indefinite() : Infinity(negative);
        if (kb == Kind::Infinity) return Zero(negative);
        if (kb == Kind::Zero) return ka == Kind::Zero ? Indefinite() : Infinity(negative);
        if (ka == Kind::Zero) return Zero(negative);
        Finite x = a.Unpack(), y = b.Unpack();
        auto normalize = [](Finite& f) {  // denormals too: the quotient gets 66 or 67 bits
            const int shift = std::countl_zero(f.significand);
            f.significand <<= shift;
            f.exponent -= shift;
        };
        normalize(x);
        normalize(y);
        const U128 numerator = U128{x.significand} << 64;
        U128 quotient = numerator / y.significand;
        U128 remainder = numerator % y.significand;
        for (int bit = 0; bit < 2; ++bit) {
            remainder <<= 1;
            quotient <<= 1;
            if (remainder >= y.significand) {
                remainder -= y.significand;
                quotient |= 1;
            }
        }
        return Round(negative, x.exponent - y.exponent - 66, quotient, remainder != 0);
    }

    static constexpr std::partial_ordering Compare(SoftExtended a, SoftExtended b) noexcept {
        const Kind ka = a.Classify(), kb = b.Classify();
        if (IsNaNOrUnsupported(ka) || IsNaNOrUnsupported(kb)) {
            return std::partial_ordering::unordered;
        }
        // Magnitudes order as (biased exponent, significand), a pseudo-denormal taken at
        // exponent 1 where its value lies.
        auto magnitude = [](SoftExtended x, Kind kind) -> U128 {
            if (kind == Kind::Zero) return 0;
            return (U128(x.Biased() == 0 ? 1 : x.Biased()) << 64) | x.significand_;
        };
        const U128 ma = magnitude(a, ka), mb = magnitude(b, kb);
        const bool aNegative = a.Negative() && ma != 0, bNegative = b.Negative() && mb != 0;
        if (aNegative != bNegative) {
            return aNegative ? std::partial_ordering::less : std::partial_ordering::greater;
        }
        const std::partial_ordering order = ma <=> mb;
        return aNegative ? 0 <=> order : order;
    }

    constexpr uint32_t ToSingleBits() const noexcept {
        using namespace soft_extended_detail;
        const uint32_t sign = Negative() ? 0x80000000u : 0;
        // The common case first: a normal number whose single is normal too, its significand
        // rounded at bit 40 (the general path below comes to the same).
        const int32_t biased = Biased() - Bias + 127;
        if (Biased() != MaxBiased && (significand_ & IntegerBit) != 0 && biased >= 1) {
            constexpr uint64_t half = uint64_t{1} << 39;
            uint64_t kept = significand_ >> 40;
            const uint64_t dropped = significand_ & ((half << 1) - 1);
            if (dropped > half || (dropped == half && (kept & 1) != 0)) ++kept;
            int32_t rounded = biased;
            if ((kept >> 24) != 0) {
                kept >>= 1;
                ++rounded;
            }
            if (rounded >= 0xFF) return sign | 0x7F800000u;
            return sign | (static_cast<uint32_t>(rounded) << 23) |
                   static_cast<uint32_t>(kept & 0x7FFFFF);
        }
        switch (Classify()) {
            case Kind::Unsupported:
                return 0xFFC00000u;
            case Kind::QuietNaN:
            case Kind::SignallingNaN:
                return sign | 0x7FC00000u | static_cast<uint32_t>((significand_ >> 40) & 0x7FFFFF);
            case Kind::Infinity:
                return sign | 0x7F800000u;
            case Kind::Zero:
                return sign;
            case Kind::Finite:
                break;
        }
        const Finite x = Unpack();
        const Rounded r = RoundToFormat<24, 127, 0xFF>(x.exponent, x.significand, false);
        if (r.biased == 0xFF) return sign | 0x7F800000u;
        return sign | (static_cast<uint32_t>(r.biased) << 23) |
               static_cast<uint32_t>(r.significand & 0x7FFFFF);
    }

    constexpr uint64_t ToDoubleBits() const noexcept {
        using namespace soft_extended_detail;
        const uint64_t sign = Negative() ? uint64_t{1} << 63 : 0;
        constexpr uint64_t infinity = uint64_t{0x7FF} << 52, quiet = uint64_t{1} << 51;
        switch (Classify()) {
            case Kind::Unsupported:
                return uint64_t{0xFFF8} << 48;
            case Kind::QuietNaN:
            case Kind::SignallingNaN:
                return sign | infinity | quiet | ((significand_ >> 11) & (quiet - 1));
            case Kind::Infinity:
                return sign | infinity;
            case Kind::Zero:
                return sign;
            case Kind::Finite:
                break;
        }
        const Finite x = Unpack();
        const Rounded r = RoundToFormat<53, 1023, 0x7FF>(x.exponent, x.significand, false);
        if (r.biased == 0x7FF) return sign | infinity;
        return sign | (static_cast<uint64_t>(r.biased) << 52) |
               (r.significand & ((uint64_t{1} << 52) - 1));
    }

    template <typename Integer>
    constexpr Integer RoundToInteger() const noexcept {
        constexpr Integer indefinite = std::numeric_limits<Integer>::min();
        const Kind kind = Classify();
        if (kind == Kind::Zero) return 0;
        if (kind != Kind::Finite) return indefinite;
        const Finite x = Unpack();
        if (x.exponent >= 64) return indefinite;
        const U128 magnitude = x.exponent >= 0 ? U128{x.significand} << x.exponent
                                               : soft_extended_detail::ShiftRightRounded(
                                                     x.significand, -x.exponent, false);
        const U128 limit = U128{1} << (sizeof(Integer) * 8 - 1);
        if (x.negative ? magnitude > limit : magnitude >= limit) return indefinite;
        const auto value = static_cast<uint64_t>(magnitude);
        return static_cast<Integer>(x.negative ? 0 - value : value);  // modulo 2^bits
    }

    uint64_t significand_ = 0;
    uint16_t signExponent_ = 0;
};
