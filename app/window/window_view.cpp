/*
 * Places a 320 x 200 palette screen in a window and turns it into ARGB pixels. FitPicture's
 * rectangle is what WindowRowsOf and DrawPictureRows take as the view, so the canvas must be at
 * least as large as the output it was fitted to. Nothing is kept between calls: each draw converts
 * the palette afresh, and a changed palette shows only in the rows drawn again.
 */
#include "app/window/window_view.h"

#include <algorithm>
#include <vector>

ViewRect FitPicture(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) return {0, 0, 0, 0};
    // Whole division: an output of 1000 x 700 gives min(3, 2) = 2, so 640 x 480 at (180, 110).
    const int scale = std::min(outputWidth / PictureWidth, outputHeight / PictureHeight);
    int width = 0;
    int height = 0;
    if (scale >= 1) {
        width = PictureWidth * scale;
        height = PictureHeight * scale;
    } else if (outputWidth * 3 <= outputHeight * 4) {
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
    // Both ends round up, so one row's end is the next row's first, without gap or overlap. At
    // height 240, row 0 gets [0, 2) and row 1 gets [2, 3).
    return {view.y + (row * view.height + Rows - 1) / Rows,
            view.y + ((row + 1) * view.height + Rows - 1) / Rows};
}

void DrawPictureRows(const Screen& screen, const ViewRect& view, int firstRow, int lastRow,
                     uint32_t* canvas, int pitch) {
    if (view.width <= 0 || view.height <= 0) return;
    uint32_t colours[platform::PaletteSize];
    PaletteToArgb(screen.palette, colours);
    std::vector<int> columnOf(static_cast<size_t>(view.width));
    for (int x = 0; x < view.width; ++x) columnOf[x] = x * platform::ScreenWidth / view.width;
    for (int row = firstRow; row <= lastRow; ++row) {
        const RowSpan rows = WindowRowsOf(view, row);
        // A view under 200 rows high leaves some screen rows without a window row; drawing row 199
        // then would write below the view.
        if (rows.first == rows.end) continue;
        const uint8_t* source = screen.pixels + row * platform::ScreenWidth;
        uint32_t* line = canvas + static_cast<ptrdiff_t>(rows.first) * pitch + view.x;
        for (int x = 0; x < view.width; ++x) line[x] = colours[source[columnOf[x]]];
        for (int y = rows.first + 1; y < rows.end; ++y) {
            std::copy_n(line, view.width, canvas + static_cast<ptrdiff_t>(y) * pitch + view.x);
        }
    }
}
