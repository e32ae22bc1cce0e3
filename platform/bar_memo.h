#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

struct Machine;
struct TextSettings;

// A bar with a text drawn over it, redrawn again and again with the same text (as a clock box
// is). Drawing the bar and then the text gives the region they cover the same bytes whatever it
// held before, provided nothing else is written between the two: the bar covers its whole
// rectangle, and the text sets the same pixels to the same colour. So the kernel remembers the
// last bar that a text followed with no other write between them, and the bytes of their region
// after the text; an equal bar over that region while it still holds those bytes waits for the
// text that follows, and with the same text neither is drawn, which leaves every byte as drawing
// them would. Any other drawing by the kernel draws a waiting bar first; nothing writes video
// memory directly between a bar and its text.
struct ScreenRect {
    int left, top, right, bottom;  // inclusive, on screen
    bool operator==(const ScreenRect&) const = default;
};

constexpr int MemoTextLength = 255;
constexpr int MemoRegionWords = 64;

struct BarMemo {
    // The bar drawn last, and the write count right after it.
    ScreenRect bar = {};
    uint8_t barColor = 0;
    uint64_t writesAfterBar = ~uint64_t{0};
    uint64_t writesBeforeText = 0;
    // An equal bar over unchanged bytes, not drawn (yet).
    bool pending = false;
    // The remembered bar and text, and the write count after both.
    bool valid = false;
    ScreenRect rememberedBar = {};
    uint8_t rememberedBarColor = 0;
    char text[MemoTextLength] = {};
    int textLength = 0;
    int16_t textX = 0, textY = 0;
    uint8_t textColor = 0;
    int16_t font = 0, charSize = 0, horiz = 0, vert = 0;
    // The region's rows, the words of each row it touches, and their bytes inside it.
    int regionTop = 0, regionBottom = -1;
    int wordLeft = 0, wordRight = -1;
    uint64_t words[MemoRegionWords] = {};
    uint64_t masks[MemoRegionWords] = {};
    // The write count at which the region was last known to hold those bytes.
    uint64_t regionWrites = ~uint64_t{0};
};

// Kernel side; the checks made on every redraw are inline, in graphics_inline.h.
// Draws the bar that waits, and forgets it.
void DrawWaitingBar(Machine& machine);
// Whether the remembered region still holds its bytes, read word by word.
bool RegionUnchanged(const Machine& machine, const BarMemo& memo);
// A bar has just been drawn.
void DrewBar(Machine& machine, const ScreenRect& bar, uint8_t color);
// A text has just been drawn, in the character cells `cells` (clipped; empty when left > right).
void DrewText(Machine& machine, int16_t x, int16_t y, std::string_view text, uint8_t color,
              const TextSettings& settings, const ScreenRect& cells);

}  // namespace platform
