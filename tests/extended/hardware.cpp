/*
 * Computes each operation on the x87 and returns its bits, as the reference for the soft type.
 * Operands that are extended reals enter through ToLongDouble, the compiler's long double
 * arithmetic does the work, and results leave through FromLongDouble or, when they are no extended
 * reals, through Plain. Rounding and exception behaviour come from the calling thread's control
 * word, so that thread should check X87ControlWordIsTheProgramsOne first.
 */
#include "tests/extended/hardware.h"

#include <cstring>
#include <limits>

#if !defined(__x86_64__) && !defined(__i386__)
#error "The hardware side of the extended tests needs an x87"
#endif
// The copies below need the ten-byte format; 64 digits rule out a long double that is a double or
// a quad.
static_assert(sizeof(long double) >= 10 && std::numeric_limits<long double>::digits == 64);

bool X87ControlWordIsTheProgramsOne() {
    uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    // The mask drops the bits that do not matter here: the usual 0x037F becomes 0x033F and passes,
    // while 0x027F, with 53-bit precision, becomes 0x023F and fails.
    return (word & 0x0F3F) == 0x033F;  // precision 11, rounding 00, six masks set
}

long double ToLongDouble(ExtendedBits bits) {
    long double value = 0;
    // A long double is larger than its ten value bytes, so the padding is zeroed. Copying bytes
    // instead of converting a number keeps NaN payloads and unsupported encodings as given.
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &bits.significand, 8);
    std::memcpy(bytes + 8, &bits.signExponent, 2);
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Takes the ten value bytes only; padding never reaches a comparison.
ExtendedBits FromLongDouble(long double value) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof value);
    ExtendedBits bits;
    std::memcpy(&bits.significand, bytes, 8);
    std::memcpy(&bits.signExponent, bytes + 8, 2);
    return bits;
}

namespace {

// The integer store, as the program does it.
template <typename Integer>
Integer StoreInteger(long double value) {
    // fistp rounds by the control word, so 2.5 stores 2 and 3.5 stores 4, where a C++ cast would
    // truncate. With the invalid exception masked, a NaN or an out-of-range value stores the most
    // negative integer. The instruction pops its operand, which the "st" clobber tells the
    // compiler.
    Integer result;
    if constexpr (sizeof(Integer) == 4) {
        asm("fistpl %0" : "=m"(result) : "t"(value) : "st");
    } else {
        asm("fistpll %0" : "=m"(result) : "t"(value) : "st");
    }
    return result;
}

}  // namespace

// Division by zero and NaN results are what is under test here.
__attribute__((no_sanitize("float-divide-by-zero"))) ExtendedBits HardwareResult(Operation op,
                                                                                 ExtendedBits a,
                                                                                 ExtendedBits b) {
    const long double x = ToLongDouble(a), y = ToLongDouble(b);
    switch (op) {
        case Operation::Add:
            return FromLongDouble(x + y);
        case Operation::Subtract:
            return FromLongDouble(x - y);
        case Operation::Multiply:
            return FromLongDouble(x * y);
        case Operation::Divide:
            return FromLongDouble(x / y);
        case Operation::Negate:
            return FromLongDouble(-x);
        case Operation::Compare:
            return Plain(ComparisonBits(x, y));
        case Operation::FromSingle: {
            float f;
            const auto bits = static_cast<uint32_t>(a.significand);
            std::memcpy(&f, &bits, 4);
            return FromLongDouble(f);
        }
        case Operation::FromDouble: {
            double d;
            std::memcpy(&d, &a.significand, 8);
            return FromLongDouble(d);
        }
        case Operation::FromInt16:
            return FromLongDouble(static_cast<int16_t>(a.significand));
        case Operation::FromInt32:
            return FromLongDouble(static_cast<int32_t>(a.significand));
        case Operation::FromInt64:
            return FromLongDouble(static_cast<int64_t>(a.significand));
        case Operation::ToSingle: {
            const auto f = static_cast<float>(x);
            uint32_t bits;
            std::memcpy(&bits, &f, 4);
            return Plain(bits);
        }
        case Operation::RoundInt32:
            // Going through uint32_t keeps the upper half zero: -1 gives 0xFFFFFFFF, in the same
            // form as SoftResult.
            return Plain(static_cast<uint32_t>(StoreInteger<int32_t>(x)));
        case Operation::RoundInt64:
            return Plain(static_cast<uint64_t>(StoreInteger<int64_t>(x)));
        case Operation::ToDouble: {
            const auto d = static_cast<double>(x);
            uint64_t bits;
            std::memcpy(&bits, &d, 8);
            return Plain(bits);
        }
    }
    return {};
}
