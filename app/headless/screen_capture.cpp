/*
 * Copies the visible picture and the palette out of the machine, and reduces such a copy to one
 * number for comparison. The copied palette keeps its six-bit components.
 */
#include "app/headless/screen_capture.h"

#include "platform/machine.h"

void CaptureScreen(const platform::Machine& machine, Screen& screen) {
    platform::CopyVisible(machine.frameBuffer, screen.pixels);
    for (int i = 0; i < platform::PaletteSize; ++i) {
        screen.palette[i] = platform::ReadDacEntry(machine.dac, static_cast<uint8_t>(i));
    }
}

uint8_t EightBitComponent(uint8_t sixBit) {
    // Adding 31, about half the divisor, rounds to the nearest value: 32 gives 8191 / 63 = 130,
    // and 63 gives 255.
    return static_cast<uint8_t>((sixBit * 255 + 31) / 63);
}

uint64_t ScreenHash(const Screen& screen) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    auto mix = [&hash](uint8_t byte) {
        hash ^= byte;
        hash *= 0x100000001b3ULL;
    };
    for (const uint8_t pixel : screen.pixels) mix(pixel);
    for (const platform::DacEntry& entry : screen.palette) {
        mix(entry.red);
        mix(entry.green);
        mix(entry.blue);
    }
    return hash;
}
