// Hand-worked cases of the soft type, with the co-processor's answers where a rule had to be
// learnt from it (NaN choice, unsupported encodings, pseudo-denormals), and its use in the
// program's kind of expressions in place of long double.

#include <gtest/gtest.h>

#include <bit>

#include "tests/extended/hardware.h"
#include "tests/extended/operations.h"

namespace {

// A table of cases drives two tests: one runs each row through the soft type, the other through
// the hardware, so an expected value has to hold for both. Operands and results are raw encodings,
// a sign-and-exponent word and a 64-bit significand, which lets rows tell apart zeros of either
// sign and NaN payloads. Static assertions then show that the soft type works in constant
// expressions. Last, one template is instantiated with long double and with the soft type, and the
// two results are compared bit for bit.
constexpr uint64_t J = uint64_t{1} << 63;  // the integer bit
// The value is significand / 2^63 times 2^(exponent - 16383). For Three that is 1.5 · 2^(0x4000 -
// 0x3FFF) = 3.
constexpr ExtendedBits One{0x3FFF, J}, Two{0x4000, J}, Three{0x4000, 0xC000000000000000};
constexpr ExtendedBits Zero{0, 0}, NegativeZero{0x8000, 0};
constexpr ExtendedBits Infinity{0x7FFF, J}, NegativeInfinity{0xFFFF, J};
constexpr ExtendedBits Indefinite{0xFFFF, 0xC000000000000000};
// Exponent fields 0 and 1 share the scale 2^-16382, so the largest denormal plus the smallest
// carries into the integer bit and becomes {1, J} with no other change.
constexpr ExtendedBits SmallestDenormal{0, 1}, LargestDenormal{0, J - 1}, SmallestNormal{1, J};
constexpr ExtendedBits Largest{0x7FFE, ~uint64_t{0}};
constexpr ExtendedBits Quiet1{0x7FFF, 0xC000000000000001}, Quiet2{0x7FFF, 0xC000000000000002};
constexpr ExtendedBits NegativeQuiet1{0xFFFF, 0xC000000000000001};
// Bit 62 is clear in both, which makes them signalling. SignallingHigh would become
// 0xF000000000000000 once quieted and so exceed Quiet1, yet the table expects Quiet1 to win:
// significands are compared before quieting.
constexpr ExtendedBits Signalling1{0x7FFF, J | 1}, SignallingHigh{0x7FFF, 0xB000000000000000};
// The exponent is not zero but the integer bit is clear, an encoding the co-processor rejects as
// an operand.
constexpr ExtendedBits Unnormal{0x3FFF, 0x4000000000000000};
// Exponent 0 with the integer bit set has the value of the same significand at exponent 1, and
// arithmetic returns it in that form.
constexpr ExtendedBits PseudoDenormal{0, J | 1};

// Singles and integers travel as bit patterns in the same struct as extended values. Narrow
// negative integers are zero-extended, so an int32 of -2 is 0xFFFFFFFE. Operations with one
// operand leave b as {}.
struct Row {
    const char* what;
    Operation op;
    ExtendedBits a, b, expected;
};

// Takes the bit pattern of a single, not its value: Single(1) is the smallest denormal, 2^-149.
constexpr ExtendedBits Single(uint32_t bits) {
    return Plain(bits);
}

using enum Operation;
// Ties follow from the spacing of the result. Next to 1 it is 2^-63, so adding 2^-64 (exponent
// 0x3FFF - 64 = 0x3FBF) is exactly half a step and the even significand J stays. Below 1 the
// spacing halves, so there the tie is at 2^-65. A single keeps the top 24 significand bits, so its
// last place is bit 40 and 1ull << 39 is the half step; adding the 8 to it breaks the tie upwards.
const Row Rows[] = {
    // Ties to even at 64 bits, and the sticky bit that breaks a tie.
    {"1 + 2^-64 is a tie, to even", Add, One, {0x3FBF, J}, One},
    {"(1 + 2^-63) + 2^-64 is a tie, to even", Add, {0x3FFF, J | 1}, {0x3FBF, J}, {0x3FFF, J | 2}},
    {"1 + 2^-64 (1 + 2^-36) rounds up", Add, One, {0x3FBF, J | 1ull << 27}, {0x3FFF, J | 1}},
    {"1 + 2^-64 (1 + 2^-63): bits shifted out break the tie",
     Add,
     One,
     {0x3FBF, J | 1},
     {0x3FFF, J | 1}},
    {"1 - 2^-65 (1 + 2^-63): bits shifted out break the tie",
     Subtract,
     One,
     {0x3FBE, J | 1},
     {0x3FFE, ~uint64_t{0}}},
    {"1 - 2^-65 is a tie, to 1", Subtract, One, {0x3FBE, J}, One},
    {"1 - 2^-64 is exact", Subtract, One, {0x3FBF, J}, {0x3FFE, ~uint64_t{0}}},
    {"1/3", Divide, One, Three, {0x3FFD, 0xAAAAAAAAAAAAAAAB}},
    {"2/3", Divide, Two, Three, {0x3FFE, 0xAAAAAAAAAAAAAAAB}},
    {"(2^32 + 1)^2 = 2^64 + 2^33 + 1 is a tie, to even",
     Multiply,
     {0x401F, J | 1ull << 31},
     {0x401F, J | 1ull << 31},
     {0x403F, J | 1ull << 32}},
    // Signed zeros.
    {"x - x = +0", Subtract, Three, Three, Zero},
    {"-x + x = +0", Add, {0xC000, 0xC000000000000000}, Three, Zero},
    {"-0 + -0 = -0", Add, NegativeZero, NegativeZero, NegativeZero},
    {"-0 - +0 = -0", Subtract, NegativeZero, Zero, NegativeZero},
    {"-0 * 3 = -0", Multiply, NegativeZero, Three, NegativeZero},
    // Infinities and invalid operations.
    {"1 / 0 = inf", Divide, One, Zero, Infinity},
    {"1 / -0 = -inf", Divide, One, NegativeZero, NegativeInfinity},
    {"0 / 0 is invalid", Divide, Zero, Zero, Indefinite},
    {"inf - inf is invalid", Subtract, Infinity, Infinity, Indefinite},
    {"0 * inf is invalid", Multiply, Zero, Infinity, Indefinite},
    {"largest * 2 overflows", Multiply, Largest, Two, Infinity},
    {"1 / inf = 0", Divide, One, Infinity, Zero},
    // Gradual underflow.
    {"smallest normal / 2 is a denormal", Divide, SmallestNormal, Two, {0, J >> 1}},
    {"smallest denormal / 2 is a tie, to 0", Divide, SmallestDenormal, Two, Zero},
    {"3 * smallest denormal / 2 is a tie, to 2", Multiply, {0, 3}, {0x3FFE, J}, {0, 2}},
    {"largest denormal + smallest denormal", Add, LargestDenormal, SmallestDenormal,
     SmallestNormal},
    {"a denormal times 2^64 is normal again",
     Multiply,
     {0, 5},
     {0x403F, J},
     {4, 0xA000000000000000}},  // 5 · 2^-16381
    // NaNs: the larger significand, the positive one of equal ones, quieted; an unsupported
    // encoding gives the indefinite even beside a NaN (all seen on the co-processor).
    {"the larger significand wins", Add, Quiet1, Quiet2, Quiet2},
    {"equal significands: the positive one", Multiply, NegativeQuiet1, Quiet1, Quiet1},
    {"a signalling NaN is quieted", Add, Signalling1, One, {0x7FFF, 0xC000000000000001}},
    {"a quiet NaN beats a signalling one", Add, SignallingHigh, Quiet1, Quiet1},
    {"an unnormal is invalid", Add, Unnormal, One, Indefinite},
    {"an unnormal beats a NaN", Divide, Quiet1, Unnormal, Indefinite},
    {"a pseudo-denormal is a number", Add, PseudoDenormal, Zero, {1, J | 1}},
    {"negation flips the sign bit only", Negate, Signalling1, {}, {0xFFFF, J | 1}},
    // Conversions in.
    {"a signalling single NaN is quieted",
     FromSingle,
     Single(0x7F800001),
     {},
     {0x7FFF, 0xC000010000000000}},
    {"a signalling double NaN is quieted",
     FromDouble,
     Plain(0xFFF0000000000001),
     {},
     {0xFFFF, 0xC000000000000800}},
    {"the smallest single denormal", FromSingle, Single(1), {}, {16383 - 149, J}},
    {"the most negative int64", FromInt64, Plain(J), {}, {0xC03E, J}},
    {"int16 -1", FromInt16, Plain(0xFFFF), {}, {0xBFFF, J}},
    // Stores to single.
    {"1 + 2^-24 is a tie, to even", ToSingle, {0x3FFF, J | 1ull << 39}, {}, Single(0x3F800000)},
    {"1 + 2^-24 + 2^-60 rounds up", ToSingle, {0x3FFF, J | 1ull << 39 | 8}, {}, Single(0x3F800001)},
    {"largest single + half an ulp is a tie, to infinity",
     ToSingle,
     {0x407E, 0xFFFFFF8000000000},
     {},
     Single(0x7F800000)},
    {"just below stays the largest single",
     ToSingle,
     {0x407E, 0xFFFFFF7FFFFFFFFF},
     {},
     Single(0x7F7FFFFF)},
    {"2^-150 is a tie, to 0", ToSingle, {16383 - 150, J}, {}, Single(0)},
    {"-3 * 2^-150 is a tie, to -2 * 2^-149",
     ToSingle,
     {0x8000 | (16383 - 149), 0xC000000000000000},
     {},
     Single(0x80000002)},
    {"an extended denormal is 0 as a single", ToSingle, LargestDenormal, {}, Single(0)},
    {"a NaN keeps the top of its payload",
     ToSingle,
     {0x7FFF, 0x8000010000000000},
     {},
     Single(0x7FC00001)},
    {"an unnormal stores the indefinite", ToSingle, Unnormal, {}, Single(0xFFC00000)},
    // Stores to integers.
    {"2.5 to 2", RoundInt32, {0x4000, 0xA000000000000000}, {}, Plain(2)},
    {"3.5 to 4", RoundInt32, {0x4000, 0xE000000000000000}, {}, Plain(4)},
    {"-2.5 to -2", RoundInt32, {0xC000, 0xA000000000000000}, {}, Plain(0xFFFFFFFE)},
    {"2^31 - 0.5 is out of range", RoundInt32, {0x401D, 0xFFFFFFFF00000000}, {}, Plain(0x80000000)},
    {"-2^31 - 0.5 rounds to -2^31",
     RoundInt32,
     {0xC01E, 0x8000000080000000},
     {},
     Plain(0x80000000)},
    {"2^31 - 1.5 to 2^31 - 2", RoundInt32, {0x401D, 0xFFFFFFFD00000000}, {}, Plain(0x7FFFFFFE)},
    {"a NaN is out of range", RoundInt32, Quiet1, {}, Plain(0x80000000)},
    {"2^63 - 1 fits", RoundInt64, {0x403D, ~uint64_t{0} << 1}, {}, Plain(0x7FFFFFFFFFFFFFFF)},
    {"2^63 does not", RoundInt64, {0x403E, J}, {}, Plain(J)},
    {"a denormal rounds to 0", RoundInt64, {0x8000, 1}, {}, Plain(0)},
    // Comparisons.
    {"-0 == +0", Compare, NegativeZero, Zero,
     Plain(compare_bit::Equal | compare_bit::LessEqual | compare_bit::GreaterEqual)},
    {"NaN is unordered with itself", Compare, Quiet1, Quiet1, Plain(compare_bit::NotEqual)},
    {"an unnormal is unordered", Compare, Unnormal, Unnormal, Plain(compare_bit::NotEqual)},
    {"a pseudo-denormal equals the normal of its value",
     Compare,
     {0, J},
     SmallestNormal,
     Plain(compare_bit::Equal | compare_bit::LessEqual | compare_bit::GreaterEqual)},
    {"-inf < -smallest denormal",
     Compare,
     NegativeInfinity,
     {0x8000, 1},
     Plain(compare_bit::NotEqual | compare_bit::Less | compare_bit::LessEqual)},
};

// The checks are non-fatal, so one run reports every failing row by its label.
TEST(SoftExtendedTest, HandWorkedCases) {
    for (const Row& row : Rows) {
        EXPECT_EQ(SoftResult(row.op, row.a, row.b), row.expected) << row.what;
    }
}

TEST(SoftExtendedTest, HandWorkedCasesHoldOnTheCoProcessor) {
    // Another precision or rounding mode in the control word would change the hardware's answers,
    // so the rows are not tried unless it matches.
    ASSERT_TRUE(X87ControlWordIsTheProgramsOne());
    for (const Row& row : Rows) {
        EXPECT_EQ(HardwareResult(row.op, row.a, row.b), row.expected) << row.what;
    }
}

// The program's constants are built at compile time.
static_assert((SoftExtended(1) / SoftExtended(3)).Bits() ==
              ExtendedBits{0x3FFD, 0xAAAAAAAAAAAAAAAB});
// Widening a single is exact. 0x3C8EFA35 has exponent field 121, so 121 - 127 + 16383 = 0x3FF9,
// and its fraction with the implicit bit, 0x8EFA35, moves to the top of the significand.
static_assert(SoftExtended::FromBits(0x3FF9, 0x8EFA350000000000) ==
              SoftExtended(std::bit_cast<float>(uint32_t{0x3C8EFA35})));
static_assert(SoftExtended(0.1f).ToSingle() == 0.1f && SoftExtended(-7).RoundToInt32() == -7);

// The kinds of expression the program writes with long double, written the same way with the
// soft type, give the same bits.
template <typename Real>
Real ProgramExpressions(float x, float cx, float f, int n) {
    const Real d = (Real(x) - Real(cx)) * Real(f);
    // With f = 0.75 and the values of n used below, the divisor is 0.75, 7.75, -121.25 or 4392.75,
    // never zero.
    Real sum = d / (Real(f) + Real(n)) - static_cast<Real>(n);
    if (sum < 0) sum = -sum;
    // Reached with d zero when x equals cx. For n = 7 the sum is then 0 / 7.75 - 7 = -7, negated
    // to 7, raised to 8 here and tripled to 24 before the last division.
    if (d == 0) sum += 1;
    sum *= 3;
    sum /= Real(cx);
    return sum > d ? sum - d : sum + d;
}

TEST(SoftExtendedTest, WritesLikeLongDouble) {
    const float values[] = {0.1f, -499.9f, 55.7398681640625f, 1.0e10f, 3.0e-3f, 0.0f};
    for (const float x : values) {
        for (const float cx : values) {
            // cx is the last divisor in the template; a zero x is still tried.
            if (cx == 0) continue;
            for (const int n : {0, 7, -122, 36 * 122}) {
                const long double hardware = ProgramExpressions<long double>(x, cx, 0.75f, n);
                const SoftExtended soft = ProgramExpressions<SoftExtended>(x, cx, 0.75f, n);
                // The full 64-bit result must agree before rounding to single could hide a
                // difference in the low bits. The next two checks cover both ways of making a
                // single from the soft type.
                EXPECT_EQ(soft.Bits(), FromLongDouble(hardware)) << x << " " << cx << " " << n;
                EXPECT_EQ(soft.ToSingle(), static_cast<float>(hardware));
                EXPECT_EQ(static_cast<float>(soft), static_cast<float>(hardware));
            }
        }
    }
}

}  // namespace
