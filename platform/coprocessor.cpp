#include "platform/coprocessor.h"

#include <cstdint>
#include <limits>

namespace platform {

bool HasNumericCoprocessor() {
#if CROWN_SOFT_EXTENDED
    return true;  // the software extended type is the co-processor, whatever the processor
#elif defined(__i386__) || defined(__x86_64__)
    if (std::numeric_limits<long double>::digits != 64) return false;
    uint16_t controlWord = 0;
    asm volatile("fnstcw %0" : "=m"(controlWord));
    constexpr uint16_t PrecisionControl = 0x0300;  // bits 8-9; 11b is the 64-bit significand
    constexpr uint16_t RoundingControl = 0x0C00;   // bits 10-11; 00b rounds to nearest, even
    return (controlWord & PrecisionControl) == PrecisionControl &&
           (controlWord & RoundingControl) == 0;
#else
    return false;  // no x87: the figures would not come out the same
#endif
}

}  // namespace platform
