#include "app/window/window_view.h"

#include <algorithm>

ViewRect FitPicture(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) return {0, 0, 0, 0};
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
    return std::min(requested > 0 ? requested : DefaultScale, fits);
}

void ScreenToArgb(const Screen& screen, uint32_t* pixels) {
    uint32_t colours[256];
    for (int i = 0; i < 256; ++i) {
        const platform::DacEntry& entry = screen.palette[i];
        colours[i] = 0xFF000000u | uint32_t{EightBitComponent(entry.red)} << 16 |
                     uint32_t{EightBitComponent(entry.green)} << 8 |
                     uint32_t{EightBitComponent(entry.blue)};
    }
    for (int i = 0; i < platform::VisibleBytes; ++i) pixels[i] = colours[screen.pixels[i]];
}
