#pragma once

#include <cstdint>

#include "app/headless/screen_capture.h"

// Where the 320 x 200 picture goes in the window. The screen is shown as a CRT showed it: at
// 4:3, so each pixel is 1.2 times as tall as it is wide.
struct ViewRect {
    int x;
    int y;
    int width;
    int height;
};

constexpr int PictureWidth = platform::ScreenWidth;  // 4:3 at one window pixel per screen column
constexpr int PictureHeight = 240;

// The picture's place in an output of the given size in pixels, centred with black bars: the
// largest 4:3 rectangle that fits. In a window of 1600 x 1200 (or a multiple) that is a whole
// block of 5 x 6 window pixels for every screen pixel; elsewhere the picture is scaled sharply
// (DrawPictureRows).
ViewRect FitPicture(int outputWidth, int outputHeight);

// The window's starting scale, so that 320*scale x 240*scale fits a desktop whose usable part
// is usableWidth x usableHeight pixels: the requested scale, or for 0 the default of 3, reduced
// to the largest that fits (but never below 1).
constexpr int DefaultScale = 3;
int StartingScale(int requested, int usableWidth, int usableHeight);

// The DAC's 256 colours as 32-bit ARGB pixels (alpha FFh), each component widened as in the PNG
// files.
void PaletteToArgb(const platform::DacEntry* palette, uint32_t* colours);
// The screen as 32-bit ARGB pixels, 320 x 200.
void ScreenToArgb(const Screen& screen, uint32_t* pixels);

// The window rows [first, end) that show some of screen row `row` in `view`.
struct RowSpan {
    int first;
    int end;
};
RowSpan WindowRowsOf(const ViewRect& view, int row);

// Draws the window rows that show screen rows firstRow..lastRow into `view` on an ARGB canvas
// of `pitch` pixels a row. Sharp scaling: a window pixel is the mean of the screen pixels under
// it, weighed by how much of it each covers, which is what a whole-number pre-scale and then a
// linear filter down to the window give as the pre-scale grows. So every screen row is equally
// tall on the window, and every column equally wide, at any size: a row 3.6 window rows tall
// fills 3 of them (or 2) whole and shares the ones at its edges with its neighbours. A window
// pixel that lies within one screen pixel is that pixel's colour exactly. A picture smaller than
// the screen shows the nearest screen pixel above and to the left instead.
void DrawPictureRows(const Screen& screen, const ViewRect& view, int firstRow, int lastRow,
                     uint32_t* canvas, int pitch);
