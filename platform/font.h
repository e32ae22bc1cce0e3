#pragma once

#include <cstdint>

namespace platform {

// The kernel's default 8x8 font, in code page 437 order: eight rows per character, top row
// first, most significant bit leftmost. Generated at build time from the console font.
extern const uint8_t DefaultFontGlyphs[256][8];

}  // namespace platform
