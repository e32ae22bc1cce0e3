#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/dac.h"

// Screen pictures as indexed-colour PNG files: the pixels are the frame buffer bytes and the
// palette is the DAC, each 6-bit component v written as (v * 255 + 31) / 63.
struct Screen {
    uint8_t pixels[320 * 200];
    platform::DacEntry palette[256];
};

uint8_t EightBitComponent(uint8_t sixBit);
// Writes the file under a temporary name in the same folder and renames it into place, so a
// failed write never leaves a half-written picture. Returns false with a message on failure.
bool WritePng(const std::string& path, const Screen& screen, std::string& error);
// Reads a picture written by WritePng back from its bytes in memory.
bool DecodePng(const unsigned char* data, size_t size, Screen& screen, std::string& error);
