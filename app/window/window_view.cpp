#include "app/window/window_view.h"

#include <algorithm>
#include <vector>

namespace {

// One window pixel along an axis: screen pixel `first`, with `weight` 256ths of the next one.
struct Tap {
    int first;
    uint32_t weight;
};

// The taps of the `size` window pixels that show `count` screen pixels.
void FindTaps(int count, int size, Tap* taps) {
    for (int i = 0; i < size; ++i) {
        // Window pixel i covers [i * count, (i + 1) * count) in 1/size of a screen pixel.
        const int first = static_cast<int>(int64_t{i} * count / size);
        const int64_t end = int64_t{i + 1} * count;
        const int64_t boundary = int64_t{first + 1} * size;
        uint32_t weight = 0;
        if (size >= count && end > boundary) {
            // Less than one screen pixel wide: it reaches into the next one by end - boundary.
            weight = static_cast<uint32_t>(((end - boundary) * 256 + count / 2) / count);
        }
        taps[i] = {first, weight};
    }
}

// a and b mixed, b by weight 256ths, in each 8-bit component of ARGB.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
    if (weight == 0) return a;
    const uint32_t keep = 256 - weight;
    const uint32_t redBlue =
        ((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight + 0x800080u) >> 8 & 0xFF00FFu;
    const uint32_t alphaGreen =
        ((a >> 8 & 0xFF00FFu) * keep + (b >> 8 & 0xFF00FFu) * weight + 0x800080u) & 0xFF00FF00u;
    return alphaGreen | redBlue;
}

}  // namespace

ViewRect FitPicture(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) return {0, 0, 0, 0};
    int width = 0;
    int height = 0;
    if (int64_t{outputWidth} * 3 <= int64_t{outputHeight} * 4) {
        width = outputWidth;
        height = std::max(1, outputWidth * 3 / 4);
    } else {
        height = outputHeight;
        width = std::max(1, outputHeight * 4 / 3);
    }
    return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

int StartingScale(int requested, int usableWidth, int usableHeight) {
    const int fits =
        std::max(1, std::min(usableWidth / PictureWidth, usableHeight / PictureHeight));
    // A usable desktop of 1920 x 1040 fits scale 4: a request of 5 becomes 4, and 0 or less
    // becomes 3.
    return std::min(requested > 0 ? requested : DefaultScale, fits);
}

void PaletteToArgb(const platform::DacEntry* palette, uint32_t* colours) {
    for (int i = 0; i < platform::PaletteSize; ++i) {
        const platform::DacEntry& entry = palette[i];
        colours[i] = 0xFF000000u | uint32_t{EightBitComponent(entry.red)} << 16 |
                     uint32_t{EightBitComponent(entry.green)} << 8 |
                     uint32_t{EightBitComponent(entry.blue)};
    }
}

void ScreenToArgb(const Screen& screen, uint32_t* pixels) {
    uint32_t colours[platform::PaletteSize];
    PaletteToArgb(screen.palette, colours);
    for (int i = 0; i < platform::VisibleBytes; ++i) pixels[i] = colours[screen.pixels[i]];
}

RowSpan WindowRowsOf(const ViewRect& view, int row) {
    constexpr int Rows = platform::ScreenHeight;
    const int64_t height = view.height;
    if (height < Rows) {
        // Window row y shows screen row y * 200 / height.
        return {view.y + static_cast<int>((row * height + Rows - 1) / Rows),
                view.y + static_cast<int>(((row + 1) * height + Rows - 1) / Rows)};
    }
    // Every window row that covers some of [row, row + 1).
    return {view.y + static_cast<int>(row * height / Rows),
            view.y + static_cast<int>(((row + 1) * height + Rows - 1) / Rows)};
}

void DrawPictureRows(const Screen& screen, const ViewRect& view, int firstRow, int lastRow,
                     uint32_t* canvas, int pitch) {
    constexpr int Columns = platform::ScreenWidth;
    constexpr int Rows = platform::ScreenHeight;
    if (view.width <= 0 || view.height <= 0) return;
    uint32_t colours[platform::PaletteSize];
    PaletteToArgb(screen.palette, colours);
    std::vector<Tap> columns(static_cast<size_t>(view.width));
    std::vector<Tap> rows(static_cast<size_t>(view.height));
    FindTaps(Columns, view.width, columns.data());
    FindTaps(Rows, view.height, rows.data());
    // Screen rows widened to the view, the two last used kept.
    std::vector<uint32_t> widened[2] = {std::vector<uint32_t>(static_cast<size_t>(view.width)),
                                        std::vector<uint32_t>(static_cast<size_t>(view.width))};
    int widenedRow[2] = {-1, -1};
    auto widen = [&](int row) -> const uint32_t* {
        for (int i = 0; i < 2; ++i) {
            if (widenedRow[i] == row) return widened[i].data();
        }
        const int slot = widenedRow[0] == row - 1 ? 1 : 0;  // keep the row above
        const uint8_t* source = screen.pixels + row * Columns;
        uint32_t* line = widened[slot].data();
        for (int x = 0; x < view.width; ++x) {
            const Tap tap = columns[static_cast<size_t>(x)];
            const uint32_t left = colours[source[tap.first]];
            line[x] =
                tap.weight == 0 ? left : Mix(left, colours[source[tap.first + 1]], tap.weight);
        }
        widenedRow[slot] = row;
        return line;
    };
    const int top = WindowRowsOf(view, firstRow).first - view.y;
    const int end = WindowRowsOf(view, lastRow).end - view.y;
    for (int y = top; y < end; ++y) {
        const Tap tap = rows[static_cast<size_t>(y)];
        uint32_t* out = canvas + static_cast<ptrdiff_t>(view.y + y) * pitch + view.x;
        const uint32_t* upper = widen(tap.first);
        if (tap.weight == 0) {
            std::copy_n(upper, view.width, out);
            continue;
        }
        const uint32_t* lower = widen(tap.first + 1);  // in the other slot: upper stays
        for (int x = 0; x < view.width; ++x) out[x] = Mix(upper[x], lower[x], tap.weight);
    }
}
