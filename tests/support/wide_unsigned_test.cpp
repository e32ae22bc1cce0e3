// The two-halves 128-bit integer of 32-bit builds against the compiler's own, which is the
// oracle here: every operation the extended arithmetic uses, on operands of every size.

#include "support/wide_unsigned.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#if defined(__SIZEOF_INT128__)

namespace {

using Builtin = unsigned __int128;

PortableUnsigned128 Portable(Builtin value) {
    return (PortableUnsigned128(static_cast<uint64_t>(value >> 64)) << 64) |
           static_cast<uint64_t>(value);
}

Builtin FromPortable(PortableUnsigned128 value) {
    return Builtin{value.High()} << 64 | static_cast<uint64_t>(value);
}

std::string Hex(Builtin value) {
    char text[40];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(value >> 64),
                  static_cast<unsigned long long>(value));
    return text;
}

// Operands from one bit to 128: small divisors, 64-bit ones, values next to 2^32 (the two ways
// of dividing), 2^64 and 2^128 (where carries and borrows cross the halves, and the long
// division's remainder overflows).
class Operands {
  public:
    Builtin Next() {
        const uint64_t kind = Random() % 7;
        const Builtin wide = Builtin{Random()} << 64 | Random();
        switch (kind) {
            case 0:
                return Random() % 20000 + 1;
            case 1:
                return Random();
            case 2:
                return (Builtin{1} << 64) + (Random() % 5) - 2;
            case 3:
                return ~Builtin{0} - Random() % 4;
            case 4:
                return wide >> (Random() % 128);
            case 5:  // where division by 32-bit digits gives way to the long one
                return (Builtin{1} << 32) + (Random() % 5) - 2;
            default:
                return wide;
        }
    }

  private:
    uint64_t Random() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return state_ ^ state_ >> 29;
    }
    uint64_t state_ = 0x9E3779B97F4A7C15;
};

TEST(PortableUnsigned128Test, AgreesWithTheBuiltinType) {
    Operands operands;
    for (int i = 0; i < 200000; ++i) {
        const Builtin a = operands.Next(), b = operands.Next();
        if (b == 0) continue;  // the built-in type traps on division by zero
        const int shift = static_cast<int>((a >> 3) % 128);
        const PortableUnsigned128 x = Portable(a), y = Portable(b);
        SCOPED_TRACE(Hex(a) + " " + Hex(b));
        ASSERT_EQ(FromPortable(x + y), a + b);
        ASSERT_EQ(FromPortable(x - y), a - b);
        ASSERT_EQ(FromPortable(x * y), a * b);
        ASSERT_EQ(FromPortable(x / y), a / b);
        ASSERT_EQ(FromPortable(x % y), a % b);
        ASSERT_EQ(FromPortable(x & y), a & b);
        ASSERT_EQ(FromPortable(x | y), a | b);
        ASSERT_EQ(FromPortable(x << shift), a << shift);
        ASSERT_EQ(FromPortable(x >> shift), a >> shift);
        ASSERT_EQ(x < y, a < b);
        ASSERT_EQ(x == y, a == b);
        ASSERT_EQ(static_cast<uint64_t>(x), static_cast<uint64_t>(a));
    }
}

TEST(PortableUnsigned128Test, ConvertsIntegersAsTheBuiltinTypeDoes) {
    EXPECT_EQ(FromPortable(PortableUnsigned128(-1)), static_cast<Builtin>(-1));
    EXPECT_EQ(FromPortable(PortableUnsigned128(int16_t{-2})), static_cast<Builtin>(int16_t{-2}));
    EXPECT_EQ(FromPortable(PortableUnsigned128(~uint64_t{0})), Builtin{~uint64_t{0}});
    EXPECT_EQ(FromPortable(PortableUnsigned128(7u)), Builtin{7});
}

}  // namespace

#endif
