// Text of the graphics kernel: the 8 x 8 default font, scaled by the character size.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/graphics_inline.h"
#include "platform/machine.h"

namespace platform {

namespace {

// One font pixel: a square of charSize screen pixels, clipped to the screen.
void FillCell(Machine& machine, int left, int top, int size, uint8_t color) {
    // Half-open bounds: a square wholly off screen leaves x0 >= x1 or y0 >= y1, so the loops write
    // nothing.
    const int x0 = std::max(left, 0), x1 = std::min(left + size, ScreenWidth);
    const int y0 = std::max(top, 0), y1 = std::min(top + size, ScreenHeight);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            machine.frameBuffer.Set(static_cast<uint16_t>(y * ScreenWidth + x), color);
        }
    }
}

}  // namespace

void DrawText(Machine& machine, int16_t x, int16_t y, std::string_view text,
              const TextSettings& settings, uint8_t color) {
    const int cell = CellSize(settings);
    const int size = settings.charSize;
    const int64_t width = cell * static_cast<int64_t>(text.size());
    int64_t left = x;
    // Left text starts at x itself. Ten characters at size 1 are 80 pixels wide: with x = 100,
    // centred text starts at 60 and right-aligned text at 20.
    if (settings.horiz == CenterText) left -= width / 2;
    if (settings.horiz == RightText) left -= width;
    int top = y;
    // TopText leaves y as the top row. At size 1 with y = 100, centring gives 96 and BottomText
    // 92, so y is then the row just below the cell.
    if (settings.vert == CenterText) top -= cell / 2;
    if (settings.vert == BottomText) top -= cell;
    const int64_t start = left;
    for (const char character : text) {
        // Characters left of the screen are skipped but still advance `left`; the first one past
        // the right edge ends the loop.
        if (left >= ScreenWidth) break;
        if (left + cell > 0) {
            const uint8_t* glyph = DefaultFontGlyphs[static_cast<uint8_t>(character)];
            for (int row = 0; row < GlyphSize; ++row) {
                // Only the set bits are visited, leftmost first.
                for (unsigned bits = glyph[row]; bits != 0;) {
                    // The cast makes the count run over 8 bits, so it is the column itself: 0x28
                    // gives column 2, then 0x08 remains and gives column 4.
                    const int column = std::countl_zero(static_cast<uint8_t>(bits));
                    bits &= ~(0x80u >> column);
                    const int x = static_cast<int>(left) + column * size;
                    const int y = top + row * size;
                    if (size == 1) {
                        if (x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight) {
                            machine.frameBuffer.Set(static_cast<uint16_t>(y * ScreenWidth + x),
                                                    color);
                        }
                    } else {
                        FillCell(machine, x, y, size, color);
                    }
                }
            }
        }
        left += cell;
    }
    // The character cells, clipped to the screen (empty when wholly off it).
    const ScreenRect cells = {
        static_cast<int>(std::clamp<int64_t>(start, 0, ScreenWidth)), std::max(top, 0),
        static_cast<int>(std::clamp<int64_t>(start + width - 1, -1, ScreenWidth - 1)),
        std::min(top + cell - 1, ScreenHeight - 1)};
    // `cells` has inclusive edges and comes from the full width, even when the loop stopped early.
    // Empty text gives a right edge below the left one.
    DrewText(machine, x, y, text, color, settings, cells);
}

}  // namespace platform
