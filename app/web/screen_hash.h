#pragma once

#include <cstdint>

#include "app/headless/screen_capture.h"

// The 28 screens of a frozen-clock run (one at every wait for Enter), as the native build's
// checks hash their reference pictures: the web build carries the hashes, not the pictures.
constexpr int ReferenceScreenCount = 28;
extern const uint64_t ReferenceScreenHashes[ReferenceScreenCount];

// FNV-1a over the 64,000 pixels, then the 768 six-bit DAC components: the checks' screen hash,
// which made the reference hashes.
uint64_t HashOfScreen(const Screen& screen);
