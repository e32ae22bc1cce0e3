#pragma once

#include <cstdint>

#include "platform/dac.h"
#include "platform/screen_geometry.h"

namespace platform {
struct Machine;
}

// What the monitor shows: the visible frame buffer bytes and the DAC.
struct Screen {
    uint8_t pixels[platform::VisibleBytes];
    platform::DacEntry palette[platform::PaletteSize];
};

// A snapshot of the visible frame buffer and the DAC.
void CaptureScreen(const platform::Machine& machine, Screen& screen);
// FNV-1a over the 64,000 pixels, then the 768 six-bit DAC components: what the checks compare,
// and what the web build carries of the reference screens.
uint64_t ScreenHash(const Screen& screen);
// A 6-bit DAC component v as an 8-bit colour component, (v * 255 + 31) / 63.
uint8_t EightBitComponent(uint8_t sixBit);
