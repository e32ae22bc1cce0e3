#include "platform/dac.h"

namespace platform {

namespace {

constexpr uint8_t ComponentMask = 0x3F;  // the DAC holds six bits per component

}  // namespace

void SetDacWriteIndex(Dac& dac, uint8_t index) {
    dac.writeIndex = index;
    dac.writePhase = 0;
}

void WriteDacData(Dac& dac, uint8_t value) {
    dac.components[dac.writeIndex * 3 + dac.writePhase].store(value & ComponentMask,
                                                              std::memory_order_relaxed);
    if (++dac.writePhase == 3) {
        dac.writePhase = 0;
        ++dac.writeIndex;  // wraps from 255 to 0 like the hardware's 8-bit index
    }
}

DacEntry ReadDacEntry(const Dac& dac, uint8_t index) {
    const auto* entry = &dac.components[index * 3];
    return DacEntry{entry[0].load(std::memory_order_relaxed),
                    entry[1].load(std::memory_order_relaxed),
                    entry[2].load(std::memory_order_relaxed)};
}

}  // namespace platform
