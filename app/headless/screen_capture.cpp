/*
 * Copies the machine's visible picture into a Screen and widens DAC components to eight bits.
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
    // Adding 31 rounds to nearest: 32 becomes 130, 63 becomes 255.
    return static_cast<uint8_t>((sixBit * 255 + 31) / 63);
}
