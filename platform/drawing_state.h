#pragma once

// The graphics kernel's drawing state as the program reads it, and the fill as it sets it: the
// colour, the fill and the text settings. Inline, since the program reads them for its clock box on
// every row.
#include <cstdint>
#include <string_view>

#include "platform/graphics.h"
#include "platform/machine.h"

namespace platform {

// Writes the kernel's error line and ends the program: a call that needs an open screen came
// while it was closed.
[[noreturn]] void GraphicsNotInitialized(Machine& machine);

inline GraphicsKernel& OpenKernel(Machine& machine) {
    if (!machine.graphics.open) [[unlikely]] {
        GraphicsNotInitialized(machine);
    }
    return machine.graphics;
}

inline uint8_t GetColor(Machine& machine) {
    return OpenKernel(machine).color;
}

// A pattern other than empty or solid is refused (GraphResult tells), the settings unchanged.
inline void SetFillStyle(Machine& machine, int16_t pattern, uint8_t color) {
    GraphicsKernel& kernel = OpenKernel(machine);
    if (pattern != EmptyFill && pattern != SolidFill) {
        kernel.result = grError;
        return;
    }
    kernel.fill = FillSettings{pattern, color};
}

inline FillSettings GetFillSettings(Machine& machine) {
    return OpenKernel(machine).fill;
}

inline TextSettings GetTextSettings(Machine& machine) {
    return OpenKernel(machine).text;
}

// The font's glyphs are 8 x 8; a character cell is a glyph scaled by the character size.
constexpr int GlyphSize = 8;
inline int CellSize(const TextSettings& text) {
    return GlyphSize * text.charSize;
}

inline int16_t TextWidth(Machine& machine, std::string_view text) {
    // Wider than 16 bits wraps, as the kernel's 16-bit result would.
    return static_cast<int16_t>(CellSize(GetTextSettings(machine)) *
                                static_cast<int64_t>(text.size()));
}

inline int16_t TextHeight(Machine& machine, std::string_view /*text*/) {
    return static_cast<int16_t>(CellSize(GetTextSettings(machine)));
}

}  // namespace platform
