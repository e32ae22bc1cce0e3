#pragma once

#include <atomic>
#include <cstdint>

namespace platform {

constexpr int PaletteSize = 256;

struct DacEntry {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// The VGA DAC: 256 entries of three 6-bit components, loaded through the write-index port
// (3C8h) and the data port (3C9h). Components are relaxed atomics for the presenter thread.
struct Dac {
    std::atomic<uint8_t> components[PaletteSize * 3]{};
    uint8_t writeIndex = 0;  // program thread only
    uint8_t writePhase = 0;  // 0 red, 1 green, 2 blue
};

void SetDacWriteIndex(Dac& dac, uint8_t index);
// Keeps the low 6 bits; after the third component the index moves on to the next entry.
void WriteDacData(Dac& dac, uint8_t value);
DacEntry ReadDacEntry(const Dac& dac, uint8_t index);

}  // namespace platform
