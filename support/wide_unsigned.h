/*
 * Builds a 128-bit unsigned number from two 64-bit halves and gives the name Unsigned128 to it or
 * to the built-in type. Arithmetic works on the halves, passing carries and borrows from low to
 * high. Multiplication rests on a 64 by 64 bit product made of 32-bit pieces. Division and
 * remainder share one routine, which hands small divisors to a faster one and otherwise relies on
 * the class's own shifts, comparison and subtraction.
 */
#pragma once

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <type_traits>

// A 128-bit unsigned integer for the extended arithmetic: the compiler's own where it has one
// (64-bit targets), else two 64-bit halves, for 32-bit targets such as i686. The two give the
// same results: arithmetic modulo 2^128, shifts by 0 to 127 bits.
class PortableUnsigned128 {
  public:
    constexpr PortableUnsigned128() = default;
    // Implicit, so that plain numbers mix with this type, as in b == 0 below. A negative value
    // fills the high half with ones: -1 becomes 2^128 - 1.
    template <std::integral Integer>
    constexpr PortableUnsigned128(Integer value)  // converts like a built-in integer
        : low_(static_cast<uint64_t>(value)), high_(SignExtension(value)) {}

    explicit constexpr operator uint64_t() const { return low_; }
    constexpr uint64_t High() const { return high_; }

    // The full product of two 64-bit numbers, from 32-bit pieces.
    static constexpr PortableUnsigned128 WideProduct(uint64_t a, uint64_t b) {
        const uint64_t a0 = a & 0xFFFFFFFF, a1 = a >> 32, b0 = b & 0xFFFFFFFF, b1 = b >> 32;
        const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        // Three terms below 2^32 cannot overflow 64 bits; what passes 32 bits, at most 2, is
        // carried into the high half. With a and b both 2^32, p11 = 1 is the one nonzero piece and
        // the result is high 1, low 0.
        const uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
        return Halves(p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32),
                      (middle << 32) | (p00 & 0xFFFFFFFF));
    }

    friend constexpr PortableUnsigned128 operator+(PortableUnsigned128 a, PortableUnsigned128 b) {
        const uint64_t low = a.low_ + b.low_;
        // Unsigned addition wraps, so a low sum below one of its terms means a carry: 2^64 - 1
        // plus 1 gives low 0 and adds 1 to the high half.
        return Halves(a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low);
    }
    friend constexpr PortableUnsigned128 operator-(PortableUnsigned128 a, PortableUnsigned128 b) {
        return Halves(a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_);
    }
    friend constexpr PortableUnsigned128 operator*(PortableUnsigned128 a, PortableUnsigned128 b) {
        const PortableUnsigned128 low = WideProduct(a.low_, b.low_);
        // The cross products count from bit 64 up, so what they overflow lies beyond 2^128 and may
        // be lost. The product of the two high halves would start at bit 128 and is left out.
        return Halves(low.high_ + a.low_ * b.high_ + a.high_ * b.low_, low.low_);
    }
    // Defined after the class, because the shared division returns a struct with
    // PortableUnsigned128 members and needs the complete type.
    friend constexpr PortableUnsigned128 operator/(PortableUnsigned128 a, PortableUnsigned128 b);
    friend constexpr PortableUnsigned128 operator%(PortableUnsigned128 a, PortableUnsigned128 b);
    friend constexpr PortableUnsigned128 operator&(PortableUnsigned128 a, PortableUnsigned128 b) {
        return Halves(a.high_ & b.high_, a.low_ & b.low_);
    }
    friend constexpr PortableUnsigned128 operator|(PortableUnsigned128 a, PortableUnsigned128 b) {
        return Halves(a.high_ | b.high_, a.low_ | b.low_);
    }
    friend constexpr PortableUnsigned128 operator<<(PortableUnsigned128 a, int shift) {
        // Without this the last line would shift the low half right by 64, which C++ leaves
        // undefined for a 64-bit number.
        if (shift == 0) return a;
        if (shift >= 128) return {};
        if (shift >= 64) return Halves(a.low_ << (shift - 64), 0);
        return Halves(a.high_ << shift | a.low_ >> (64 - shift), a.low_ << shift);
    }
    friend constexpr PortableUnsigned128 operator>>(PortableUnsigned128 a, int shift) {
        if (shift == 0) return a;
        if (shift >= 128) return {};
        if (shift >= 64) return Halves(0, a.high_ >> (shift - 64));
        return Halves(a.high_ >> shift, a.low_ >> shift | a.high_ << (64 - shift));
    }
    constexpr PortableUnsigned128& operator+=(PortableUnsigned128 b) { return *this = *this + b; }
    constexpr PortableUnsigned128& operator-=(PortableUnsigned128 b) { return *this = *this - b; }
    constexpr PortableUnsigned128& operator|=(PortableUnsigned128 b) { return *this = *this | b; }
    constexpr PortableUnsigned128& operator<<=(int shift) { return *this = *this << shift; }
    constexpr PortableUnsigned128& operator>>=(int shift) { return *this = *this >> shift; }

    friend constexpr bool operator==(PortableUnsigned128, PortableUnsigned128) = default;
    friend constexpr std::strong_ordering operator<=>(PortableUnsigned128 a,
                                                      PortableUnsigned128 b) {
        return a.high_ != b.high_ ? a.high_ <=> b.high_ : a.low_ <=> b.low_;
    }

  private:
    template <std::integral Integer>
    static constexpr uint64_t SignExtension(Integer value) {
        if constexpr (std::is_signed_v<Integer>) return value < 0 ? ~uint64_t{0} : 0;
        return 0;
    }

    static constexpr PortableUnsigned128 Halves(uint64_t high, uint64_t low) {
        PortableUnsigned128 value;
        value.high_ = high;
        value.low_ = low;
        return value;
    }

    // Both halves start at zero, so a default-constructed number is 0; the long division starts
    // its quotient and remainder that way.
    uint64_t low_ = 0;
    uint64_t high_ = 0;
};

namespace wide_unsigned_detail {

struct Division {
    PortableUnsigned128 quotient, remainder;
};

// By a divisor below 2^32 (the sine's series divides by such): four 32-bit digits, each step
// one division of a 64-bit number.
constexpr Division DivideBySmall(PortableUnsigned128 a, uint64_t divisor) {
    const uint64_t digits[4] = {a.High() >> 32, a.High() & 0xFFFFFFFF,
                                static_cast<uint64_t>(a) >> 32,
                                static_cast<uint64_t>(a) & 0xFFFFFFFF};
    uint64_t quotient[4] = {}, remainder = 0;
    for (int i = 0; i < 4; ++i) {
        // The remainder is below the divisor, hence below 2^32: the shift loses nothing and each
        // quotient digit fits 32 bits. For 2^64 / 3 the digits are 0, 1, 0, 0; the quotient digits
        // come out as 0, 0, 0x55555555, 0x55555555 and the remainder is 1.
        const uint64_t current = remainder << 32 | digits[i];
        quotient[i] = current / divisor;
        remainder = current % divisor;
    }
    return {(PortableUnsigned128(quotient[0] << 32 | quotient[1]) << 64) |
                (quotient[2] << 32 | quotient[3]),
            remainder};
}

// Else long division one bit at a time from the dividend's top bit (the extended arithmetic
// divides by 64-bit numbers or less). A divisor of zero gives zero.
constexpr Division DivideWithRemainder(PortableUnsigned128 a, PortableUnsigned128 b) {
    if (b == 0) return {};
    if (b.High() == 0 && static_cast<uint64_t>(b) >> 32 == 0) {
        return DivideBySmall(a, static_cast<uint64_t>(b));
    }
    const auto low = static_cast<uint64_t>(a);
    // Leading zero bits of the dividend are skipped. For a = 0 the length is 0, the loop does not
    // run and both results stay zero.
    const int length =
        a.High() != 0 ? 128 - std::countl_zero(a.High()) : 64 - std::countl_zero(low);
    PortableUnsigned128 quotient, remainder;
    for (int bit = length - 1; bit >= 0; --bit) {
        // The remainder is below the divisor; shifted it may pass 2^128, and then it is above.
        const bool carry = (remainder.High() >> 63) != 0;
        remainder = (remainder << 1) | (static_cast<uint64_t>(a >> bit) & 1);
        if (carry || remainder >= b) {
            // One subtraction is enough, as the shifted remainder is below twice the divisor. With
            // carry set, the lost top bit is made good by the subtraction wrapping modulo 2^128.
            remainder -= b;
            quotient |= PortableUnsigned128(1) << bit;
        }
    }
    return {quotient, remainder};
}

}  // namespace wide_unsigned_detail

constexpr PortableUnsigned128 operator/(PortableUnsigned128 a, PortableUnsigned128 b) {
    return wide_unsigned_detail::DivideWithRemainder(a, b).quotient;
}
constexpr PortableUnsigned128 operator%(PortableUnsigned128 a, PortableUnsigned128 b) {
    return wide_unsigned_detail::DivideWithRemainder(a, b).remainder;
}

#if defined(__SIZEOF_INT128__)
using Unsigned128 = unsigned __int128;
#else
using Unsigned128 = PortableUnsigned128;
#endif
