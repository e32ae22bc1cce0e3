/*
 * Keeps a snapshot of a bar and the text over it, so that an identical redraw can be recognised by
 * its bytes. FillBar ends in DrewBar, which notes the bar and the write count. DrewText then
 * compares counts and, if nothing was written in between, saves the area of bar and cells as
 * masked words. RegionUnchanged holds video memory against that snapshot, and DrawWaitingBar
 * paints a bar that was held back.
 */
#include "platform/bar_memo.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics_inline.h"
#include "platform/machine.h"

namespace platform {

namespace {

constexpr int RowWords = ScreenWidth / WordBytes;

// The mask of the bytes of word `w` of a row that lie in columns left..right.
uint64_t ColumnMask(int w, int left, int right) {
    // Byte k sits at bits 8k and up, as in the frame buffer: for columns 10..20, word 1 (columns
    // 8..15) gives 0xFFFFFFFFFFFF0000.
    uint64_t mask = 0;
    for (int k = 0; k < WordBytes; ++k) {
        const int x = w * WordBytes + k;
        if (x >= left && x <= right) mask |= uint64_t{0xFF} << (8 * k);
    }
    return mask;
}

template <typename Visit>
void ForEachRegionWord(const BarMemo& memo, Visit visit) {
    // n runs on from row to row without gaps, the order in which RegionUnchanged steps through
    // words and masks; the two must agree.
    int n = 0;
    for (int y = memo.regionTop; y <= memo.regionBottom; ++y) {
        for (int w = memo.wordLeft; w <= memo.wordRight; ++w, ++n) visit(n, y * RowWords + w);
    }
}

}  // namespace

bool RegionUnchanged(const Machine& machine, const BarMemo& memo) {
    // Every word is read, row by row along the words themselves: one test at the end instead
    // of one per word.
    const int width = memo.wordRight - memo.wordLeft + 1;
    const std::atomic<uint64_t>* row =
        &machine.frameBuffer.words[memo.regionTop * RowWords + memo.wordLeft];
    const uint64_t* kept = memo.words;
    const uint64_t* masks = memo.masks;
    uint64_t differences = 0;
    for (int y = memo.regionTop; y <= memo.regionBottom; ++y) {
        for (int w = 0; w < width; ++w) {
            // The kept word was masked when saved, so a change in the same word but outside the
            // region does not count.
            differences |= (row[w].load(std::memory_order_relaxed) & masks[w]) ^ kept[w];
        }
        row += RowWords;
        kept += width;
        masks += width;
    }
    return differences == 0;
}

void DrawWaitingBar(Machine& machine) {
    BarMemo& memo = machine.graphics.memo;
    memo.pending = false;
    // FillBar ends in DrewBar, which takes the write count anew, so the text that follows can
    // still be matched to this bar.
    FillBar(machine, memo.rememberedBar, memo.rememberedBarColor);
}

void DrewBar(Machine& machine, const ScreenRect& bar, uint8_t color) {
    BarMemo& memo = machine.graphics.memo;
    memo.bar = bar;
    memo.barColor = color;
    memo.writesAfterBar = machine.frameBuffer.writes;
}

void DrewText(Machine& machine, int16_t x, int16_t y, std::string_view text, uint8_t color,
              const TextSettings& settings, const ScreenRect& cells) {
    BarMemo& memo = machine.graphics.memo;
    // Cleared first, so that an early return below leaves nothing remembered.
    memo.valid = false;
    if (memo.writesBeforeText != memo.writesAfterBar || text.size() > MemoTextLength) return;
    ScreenRect region = memo.bar;
    if (cells.left <= cells.right && cells.top <= cells.bottom) {
        region = {std::min(region.left, cells.left), std::min(region.top, cells.top),
                  std::max(region.right, cells.right), std::max(region.bottom, cells.bottom)};
    }
    if (region.left > region.right || region.top > region.bottom) return;
    const int wordLeft = region.left / WordBytes, wordRight = region.right / WordBytes;
    // Columns 10..100 touch words 1..12: five rows take 60 words and fit, six would take 72.
    if ((wordRight - wordLeft + 1) * (region.bottom - region.top + 1) > MemoRegionWords) return;
    memo.valid = true;
    memo.rememberedBar = memo.bar;
    memo.rememberedBarColor = memo.barColor;
    std::memcpy(memo.text, text.data(), text.size());
    memo.textLength = static_cast<int>(text.size());
    memo.textX = x;
    memo.textY = y;
    memo.textColor = color;
    memo.font = settings.font;
    memo.charSize = settings.charSize;
    memo.horiz = settings.horiz;
    memo.vert = settings.vert;
    memo.regionTop = region.top;
    memo.regionBottom = region.bottom;
    memo.wordLeft = wordLeft;
    memo.wordRight = wordRight;
    memo.regionWrites = machine.frameBuffer.writes;
    // The walk reads its bounds from the memo, so they are set before it.
    ForEachRegionWord(memo, [&](int n, int word) {
        memo.masks[n] = ColumnMask(word % RowWords, region.left, region.right);
        memo.words[n] =
            machine.frameBuffer.words[word].load(std::memory_order_relaxed) & memo.masks[n];
    });
}

}  // namespace platform
