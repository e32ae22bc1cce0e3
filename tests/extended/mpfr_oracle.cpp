#include "tests/extended/mpfr_oracle.h"

#include <mpfr.h>

#include <bit>
#include <cstring>

namespace {

constexpr int Bias = 16383;
// MPFR writes x = m · 2^e with 1/2 <= m < 1: the extended normals have e = -16381 .. 16384,
// the smallest denormal 2^-16445 has e = -16444.
constexpr mpfr_exp_t LowestExponent = -16444, HighestExponent = 16384;

// One 64-bit number in the co-processor's range for the life of a scope.
class Real {
  public:
    // The exponent range is MPFR's own state, not part of the number, and stays set after the
    // object is gone.
    Real() {
        mpfr_set_emin(LowestExponent);
        mpfr_set_emax(HighestExponent);
        mpfr_init2(value_, 64);
    }
    ~Real() { mpfr_clear(value_); }
    // A copied mpfr_t would share its digits with the original, and both destructors would free
    // them.
    Real(const Real&) = delete;
    Real& operator=(const Real&) = delete;
    mpfr_ptr get() { return value_; }

  private:
    mpfr_t value_;
};

// A nonzero exponent needs the integer bit: 3fff:4000000000000000 is an unsupported encoding and
// is refused, as are infinities and NaNs.
bool IsFiniteNumber(ExtendedBits x) {
    const int biased = x.signExponent & 0x7FFF;
    const bool integerBit = (x.significand >> 63) != 0;
    return biased == 0 || (biased != 0x7FFF && integerBit);  // pseudo-denormals are numbers too
}

// The value is significand · 2^(biased - 16383 - 63), so 3fff:8000000000000000 is 2^63 · 2^-63 =
// 1. A zero exponent field has the scale of field 1. Field 0x7FFF gets no special treatment, so x
// must already be finite.
void Set(mpfr_ptr r, ExtendedBits x) {
    const int biased = x.signExponent & 0x7FFF;
    const int exponent = (biased == 0 ? 1 : biased) - Bias - 63;
    mpfr_set_ui_2exp(r, x.significand, exponent, MPFR_RNDN);  // exact
    // Negating afterwards also gives zero its sign, so -0 is kept.
    if ((x.signExponent & 0x8000) != 0) mpfr_neg(r, r, MPFR_RNDN);
}

ExtendedBits Get(mpfr_srcptr r) {
    const uint16_t sign = mpfr_signbit(r) ? 0x8000 : 0;
    // Zero and infinity have no MPFR exponent, so they are encoded before mpfr_get_exp is called.
    // A NaN is not handled here.
    if (mpfr_zero_p(r)) return {sign, 0};
    if (mpfr_inf_p(r)) return {static_cast<uint16_t>(sign | 0x7FFF), uint64_t{1} << 63};
    // MPFR holds 1 as 1/2 · 2^1, so its exponent 1 becomes 1 + 16383 - 1 = 0x3FFF.
    const long biased = mpfr_get_exp(r) + Bias - 1;
    Real scaled;
    // The significand as an integer: normals scaled to 64 bits, denormals to 2^-16445 units.
    const long scale = biased >= 1 ? 64 - mpfr_get_exp(r) : Bias + 62;
    // For 1 the scale is 63, giving 2^63; for the smallest denormal it is 16445, giving 1. After
    // mpfr_subnormalize the scaled value is a whole number, so the conversion below loses nothing.
    mpfr_mul_2si(scaled.get(), r, scale, MPFR_RNDN);
    mpfr_abs(scaled.get(), scaled.get(), MPFR_RNDN);
    const uint64_t significand = mpfr_get_ui(scaled.get(), MPFR_RNDN);
    return {static_cast<uint16_t>(sign | (biased >= 1 ? biased : 0)), significand};
}

// The result of an MPFR function at 64 bits, rounded as the co-processor does below the
// normal range.
template <typename Function>
ExtendedBits Rounded(Function function) {
    Real result;
    const int inexact = function(result.get());
    // A denormal has fewer than 64 bits, so the result is rounded a second time. The inexact value
    // tells which way the first rounding went, so that an apparent tie is still resolved
    // correctly.
    mpfr_subnormalize(result.get(), inexact, MPFR_RNDN);
    return Get(result.get());
}

}  // namespace

std::optional<ExtendedBits> MpfrResult(Operation op, ExtendedBits a, ExtendedBits b) {
    Real x, y;
    auto binary = [&](auto function) -> std::optional<ExtendedBits> {
        if (!IsFiniteNumber(a) || !IsFiniteNumber(b)) return std::nullopt;
        Set(x.get(), a);
        Set(y.get(), b);
        Real result;
        const int inexact = function(result.get(), x.get(), y.get(), MPFR_RNDN);
        // With finite operands only 0/0 gets here as a NaN. A nonzero number divided by zero gives
        // an infinity, which Get encodes.
        if (mpfr_nan_p(result.get())) return std::nullopt;
        mpfr_subnormalize(result.get(), inexact, MPFR_RNDN);
        return Get(result.get());
    };
    switch (op) {
        case Operation::Add:
            return binary(mpfr_add);
        case Operation::Subtract:
            return binary(mpfr_sub);
        case Operation::Multiply:
            return binary(mpfr_mul);
        case Operation::Divide:
            return binary(mpfr_div);
        default:
            break;
    }
    if (op == Operation::FromSingle || op == Operation::FromDouble) {
        float f;
        double d;
        const auto singleBits = static_cast<uint32_t>(a.significand);
        std::memcpy(&f, &singleBits, 4);
        std::memcpy(&d, &a.significand, 8);
        // Widening a float to double is exact, so one path serves both types. Infinities pass
        // through it; NaNs are turned away next.
        const double value = op == Operation::FromSingle ? f : d;
        if (value != value) return std::nullopt;
        return Rounded([&](mpfr_ptr r) { return mpfr_set_d(r, value, MPFR_RNDN); });
    }
    if (op == Operation::FromInt16 || op == Operation::FromInt32 || op == Operation::FromInt64) {
        const long value = op == Operation::FromInt16   ? static_cast<int16_t>(a.significand)
                           : op == Operation::FromInt32 ? static_cast<int32_t>(a.significand)
                                                        : static_cast<int64_t>(a.significand);
        return Rounded([&](mpfr_ptr r) { return mpfr_set_si(r, value, MPFR_RNDN); });
    }
    // From here on a is itself an extended real, no longer a carrier for other bits.
    if (!IsFiniteNumber(a)) return std::nullopt;
    Set(x.get(), a);
    switch (op) {
        case Operation::Negate:  // only flips the sign bit: a pseudo-denormal stays one
            // MPFR keeps the value but not the encoding: 0000:8000000000000000 would come back as
            // 0001:8000000000000000.
            if ((a.signExponent & 0x7FFF) == 0 && (a.significand >> 63) != 0) return std::nullopt;
            return Rounded([&](mpfr_ptr r) { return mpfr_neg(r, x.get(), MPFR_RNDN); });
        case Operation::Compare: {
            if (!IsFiniteNumber(b)) return std::nullopt;
            Set(y.get(), b);
            const int order = mpfr_cmp(x.get(), y.get());
            using namespace compare_bit;
            // Both operands are finite, so there is no unordered case. For 1 and 2 the result is
            // NotEqual | Less | LessEqual = 14; -0 and +0 compare equal.
            return Plain(order == 0  ? Equal | LessEqual | GreaterEqual
                         : order < 0 ? NotEqual | Less | LessEqual
                                     : NotEqual | Greater | GreaterEqual);
        }
        case Operation::ToSingle:
            return Plain(MpfrSingle(a));
        case Operation::RoundInt32:
        case Operation::RoundInt64: {
            const bool narrow = op == Operation::RoundInt32;
            Real whole;
            mpfr_rint(whole.get(), x.get(), MPFR_RNDN);
            const double limit = narrow ? 0x1p31 : 0x1p63;
            // The range is tested after rounding: 2147483647.5 rounds to 2^31 and is out, while
            // -2147483648.5 rounds to the even -2^31 and is in. Out of range gives the most
            // negative integer, as the co-processor's masked store does.
            if (mpfr_cmp_d(whole.get(), -limit) < 0 || mpfr_cmp_d(whole.get(), limit) >= 0) {
                return Plain(narrow ? 0x80000000u : uint64_t{1} << 63);
            }
            const long value = mpfr_get_si(whole.get(), MPFR_RNDN);
            return Plain(narrow ? static_cast<uint32_t>(value) : static_cast<uint64_t>(value));
        }
        default:
            return std::nullopt;
    }
}

ExtendedBits MpfrSine(ExtendedBits x) {
    Real argument;
    Set(argument.get(), x);
    // Set is exact, so the rounding to extended happens on the sine itself and not on its
    // argument.
    return Rounded([&](mpfr_ptr r) { return mpfr_sin(r, argument.get(), MPFR_RNDN); });
}

ExtendedBits MpfrCosine(ExtendedBits x) {
    Real argument;
    Set(argument.get(), x);
    return Rounded([&](mpfr_ptr r) { return mpfr_cos(r, argument.get(), MPFR_RNDN); });
}

// A Real's 64 bits hold either integer exactly, so only the division rounds: 1 and 3 give
// 3ffd:aaaaaaaaaaaaaaab.
ExtendedBits MpfrQuotient(long dividend, long divisor) {
    Real a, b;
    mpfr_set_si(a.get(), dividend, MPFR_RNDN);
    mpfr_set_si(b.get(), divisor, MPFR_RNDN);
    return Rounded([&](mpfr_ptr r) { return mpfr_div(r, a.get(), b.get(), MPFR_RNDN); });
}

uint32_t MpfrSingle(ExtendedBits x) {
    Real value;
    Set(value.get(), x);
    // Rounds straight from the exact extended value, with no double in between that could round
    // first.
    return std::bit_cast<uint32_t>(mpfr_get_flt(value.get(), MPFR_RNDN));
}
