#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

#include "support/soft_extended.h"

// The operations of the extended type under test, each taking up to two operands as bits and
// giving its result as bits, so that every implementation is compared the same way. Operands
// that are not extended reals ride in the significand: a float's or double's bits, an integer.
// Results that are not extended reals do too: a float's bits, an integer, the six comparisons.
enum class Operation : uint8_t {
    Add,
    Subtract,
    Multiply,
    Divide,
    Negate,
    Compare,
    FromSingle,
    FromDouble,
    FromInt16,
    FromInt32,
    FromInt64,
    ToSingle,
    RoundInt32,
    RoundInt64,
    ToDouble,
};
constexpr int OperationCount = 15;

constexpr std::string_view OperationName(Operation op) {
    constexpr std::string_view names[OperationCount] = {
        "add",       "subtract",   "multiply",   "divide",     "negate",
        "compare",   "fromSingle", "fromDouble", "fromInt16",  "fromInt32",
        "fromInt64", "toSingle",   "roundInt32", "roundInt64", "toDouble"};
    return names[static_cast<int>(op)];
}

// The six comparisons a == b, a != b, a < b, a <= b, a > b, a >= b as one bit each.
namespace compare_bit {
constexpr uint64_t Equal = 1, NotEqual = 2, Less = 4, LessEqual = 8, Greater = 16,
                   GreaterEqual = 32;
}

template <typename Real>
uint64_t ComparisonBits(const Real& a, const Real& b) {
    using namespace compare_bit;
    return (a == b ? Equal : 0) | (a != b ? NotEqual : 0) | (a < b ? Less : 0) |
           (a <= b ? LessEqual : 0) | (a > b ? Greater : 0) | (a >= b ? GreaterEqual : 0);
}

// A result that is not an extended real, in the significand.
constexpr ExtendedBits Plain(uint64_t value) {
    return {0, value};
}

constexpr ExtendedBits SoftResult(Operation op, ExtendedBits a, ExtendedBits b) {
    const SoftExtended x = SoftExtended::FromBits(a), y = SoftExtended::FromBits(b);
    switch (op) {
        case Operation::Add:
            return (x + y).Bits();
        case Operation::Subtract:
            return (x - y).Bits();
        case Operation::Multiply:
            return (x * y).Bits();
        case Operation::Divide:
            return (x / y).Bits();
        case Operation::Negate:
            return (-x).Bits();
        case Operation::Compare:
            return Plain(ComparisonBits(x, y));
        case Operation::FromSingle:
            return SoftExtended(std::bit_cast<float>(static_cast<uint32_t>(a.significand))).Bits();
        case Operation::FromDouble:
            return SoftExtended(std::bit_cast<double>(a.significand)).Bits();
        case Operation::FromInt16:
            return SoftExtended(static_cast<int16_t>(a.significand)).Bits();
        case Operation::FromInt32:
            return SoftExtended(static_cast<int32_t>(a.significand)).Bits();
        case Operation::FromInt64:
            return SoftExtended(static_cast<int64_t>(a.significand)).Bits();
        case Operation::ToSingle:
            return Plain(std::bit_cast<uint32_t>(x.ToSingle()));
        case Operation::RoundInt32:
            return Plain(static_cast<uint32_t>(x.RoundToInt32()));
        case Operation::RoundInt64:
            return Plain(static_cast<uint64_t>(x.RoundToInt64()));
        case Operation::ToDouble:
            return Plain(std::bit_cast<uint64_t>(x.ToDouble()));
    }
    return {};
}

// "3fff:8000000000000000", as the co-processor stores it.
inline std::string HexBits(ExtendedBits x) {
    char text[24];
    std::snprintf(text, sizeof text, "%04x:%016llx", x.signExponent,
                  static_cast<unsigned long long>(x.significand));
    return text;
}

// For the test framework's messages.
inline void PrintTo(const ExtendedBits& x, std::ostream* out) {
    *out << HexBits(x);
}

inline std::string DescribeMismatch(Operation op, ExtendedBits a, ExtendedBits b,
                                    ExtendedBits expected, ExtendedBits got) {
    return std::string(OperationName(op)) + " " + HexBits(a) + " " + HexBits(b) + ": expected " +
           HexBits(expected) + ", soft type gives " + HexBits(got);
}
