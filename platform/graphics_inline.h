#pragma once

// The graphics kernel's calls that the program makes for its clock box on every row, inline: the
// drawing state as it reads it (the colour, the fill and the text settings), the fill as it sets
// it, and the box's bar and text with the checks that find them unchanged (bar_memo.h).
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/bar_memo.h"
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

// Draws a waiting bar, before any drawing but a bar or a text.
inline void FlushBar(Machine& machine) {
    if (machine.graphics.memo.pending) DrawWaitingBar(machine);
}

// Without reading the region: nothing was written since it was last known to hold its bytes,
// or one stored row outside its rows was.
inline bool RegionKnownUnchanged(const Machine& machine, const BarMemo& memo) {
    const FrameBuffer& frameBuffer = machine.frameBuffer;
    if (frameBuffer.writes == memo.regionWrites) return true;
    if (frameBuffer.writes != memo.regionWrites + 1 ||
        frameBuffer.lastStoreWrites != frameBuffer.writes || frameBuffer.lastStoreCount <= 0) {
        return false;
    }
    const int first = frameBuffer.lastStoreOffset / ScreenWidth;
    const int last = (frameBuffer.lastStoreOffset + frameBuffer.lastStoreCount - 1) / ScreenWidth;
    return last < memo.regionTop || first > memo.regionBottom;
}

// A bar about to be drawn: true when it waits instead.
inline bool DeferBar(Machine& machine, const ScreenRect& bar, uint8_t color) {
    FlushBar(machine);
    BarMemo& memo = machine.graphics.memo;
    if (!memo.valid || !(memo.rememberedBar == bar) || memo.rememberedBarColor != color ||
        !(RegionKnownUnchanged(machine, memo) || RegionUnchanged(machine, memo))) {
        return false;
    }
    memo.regionWrites = machine.frameBuffer.writes;
    memo.pending = true;
    return true;
}

inline bool SameText(const BarMemo& memo, int16_t x, int16_t y, std::string_view text,
                     uint8_t color, const TextSettings& settings) {
    return memo.textX == x && memo.textY == y && memo.textColor == color &&
           memo.font == settings.font && memo.charSize == settings.charSize &&
           memo.horiz == settings.horiz && memo.vert == settings.vert &&
           text == std::string_view(memo.text, static_cast<size_t>(memo.textLength));
}

// A text about to be drawn: true when it and the waiting bar are both skipped; otherwise a
// waiting bar has been drawn.
inline bool SkipText(Machine& machine, int16_t x, int16_t y, std::string_view text, uint8_t color,
                     const TextSettings& settings) {
    BarMemo& memo = machine.graphics.memo;
    if (memo.pending && SameText(memo, x, y, text, color, settings)) {
        memo.pending = false;
        return true;
    }
    FlushBar(machine);
    memo.writesBeforeText = machine.frameBuffer.writes;
    return false;
}

// Fills the bar's rectangle (on screen, inclusive) and remembers it as drawn.
void FillBar(Machine& machine, const ScreenRect& bar, uint8_t color);

// The corners in any order; the bar is clipped to the screen.
inline void Bar(Machine& machine, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    const GraphicsKernel& kernel = OpenKernel(machine);
    const uint8_t color = kernel.fill.pattern == SolidFill ? static_cast<uint8_t>(kernel.fill.color)
                                                           : kernel.backgroundColor;
    const ScreenRect bar = {std::max<int>(std::min(x1, x2), 0), std::max<int>(std::min(y1, y2), 0),
                            std::min<int>(std::max(x1, x2), ScreenWidth - 1),
                            std::min<int>(std::max(y1, y2), ScreenHeight - 1)};
    if (!DeferBar(machine, bar, color)) FillBar(machine, bar, color);
}

// Draws the text's glyphs with the settings and colour given, and remembers it as drawn.
void DrawText(Machine& machine, int16_t x, int16_t y, std::string_view text,
              const TextSettings& settings, uint8_t color);

// Text bytes are code page 437 characters of the 8x8 font.
inline void OutTextXY(Machine& machine, int16_t x, int16_t y, std::string_view text) {
    const TextSettings settings = GetTextSettings(machine);
    const uint8_t color = GetColor(machine);
    if (!SkipText(machine, x, y, text, color, settings))
        DrawText(machine, x, y, text, settings, color);
}

}  // namespace platform
