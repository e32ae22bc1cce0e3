#include "app/window/window_view.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

TEST(WindowView, PictureKeeps4To3CentredWithBars) {
    const struct {
        int width, height;
        ViewRect view;
    } cases[] = {
        // A whole multiple of 320 x 240 where one fits.
        {960, 720, {0, 0, 960, 720}},        // the default window, --scale 3
        {1024, 768, {32, 24, 960, 720}},     // not a multiple: bars all round
        {1280, 720, {160, 0, 960, 720}},     // wide: bars left and right
        {640, 1000, {0, 260, 640, 480}},     // tall: bars above and below
        {1920, 1080, {320, 60, 1280, 960}},  // desktop fullscreen
        {3840, 2160, {480, 0, 2880, 2160}},  // the same in HiDPI pixels
        {320, 240, {0, 0, 320, 240}},
        // Smaller than 320 x 240: the largest 4:3 rectangle that fits.
        {319, 240, {0, 0, 319, 239}},
        {200, 100, {33, 0, 133, 100}},
        {100, 300, {0, 112, 100, 75}},
        {1, 1, {0, 0, 1, 1}},
        {0, 0, {0, 0, 0, 0}},  // minimised
    };
    for (const auto& c : cases) {
        const ViewRect v = FitPicture(c.width, c.height);
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(v.x, c.view.x);
        EXPECT_EQ(v.y, c.view.y);
        EXPECT_EQ(v.width, c.view.width);
        EXPECT_EQ(v.height, c.view.height);
    }
}

TEST(WindowView, PixelsGoThroughTheDacWidenedToEightBits) {
    auto screen = std::make_unique<Screen>();
    *screen = {};
    screen->palette[1] = {63, 0, 0};
    screen->palette[2] = {0, 63, 32};
    screen->palette[255] = {1, 2, 62};
    screen->pixels[0] = 1;
    screen->pixels[1] = 2;
    screen->pixels[320 * 200 - 1] = 255;
    auto argb = std::make_unique<uint32_t[]>(320 * 200);
    ScreenToArgb(*screen, argb.get());
    EXPECT_EQ(argb[0], 0xFFFF0000u);
    EXPECT_EQ(argb[1], 0xFF00FF82u);
    EXPECT_EQ(argb[2], 0xFF000000u);
    EXPECT_EQ(argb[320 * 200 - 1], 0xFF0408FBu);
}

TEST(WindowView, EachScreenPixelCoversTheWindowPixelsNearestIt) {
    auto screen = std::make_unique<Screen>();
    *screen = {};
    for (int i = 0; i < 256; ++i) screen->palette[i] = {0, static_cast<uint8_t>(i % 64), 0};
    for (int i = 0; i < 320 * 200; ++i) screen->pixels[i] = static_cast<uint8_t>(i % 7 + 1);
    screen->pixels[100 * 320 + 160] = 63;  // the centre dot
    constexpr int Width = 1024, Height = 768;
    const ViewRect view = FitPicture(Width, Height);  // 960 x 720 at (32, 24)
    std::vector<uint32_t> canvas(Width * Height, 0x12345678u);
    DrawPictureRows(*screen, view, 0, 199, canvas.data(), Width);
    auto at = [&](int x, int y) { return canvas[static_cast<size_t>(y) * Width + x]; };
    // 3 window columns a screen column; 3.6 window rows a screen row, so screen row 100 is
    // window rows 360 to 363 of the picture.
    for (int y = 360; y <= 363; ++y) {
        for (int x = 480; x <= 482; ++x)
            EXPECT_EQ(at(32 + x, 24 + y), 0xFF00FF00u) << x << "," << y;
    }
    EXPECT_NE(at(32 + 479, 24 + 361), 0xFF00FF00u);
    EXPECT_NE(at(32 + 481, 24 + 359), 0xFF00FF00u);
    EXPECT_NE(at(32 + 481, 24 + 364), 0xFF00FF00u);
    EXPECT_EQ(WindowRowsOf(view, 100).first, 24 + 360);
    EXPECT_EQ(WindowRowsOf(view, 100).end, 24 + 364);
    EXPECT_EQ(WindowRowsOf(view, 0).first, 24);
    EXPECT_EQ(WindowRowsOf(view, 199).end, 24 + 720);
    // The bars are left as they were.
    EXPECT_EQ(at(31, 400), 0x12345678u);
    EXPECT_EQ(at(32 + 960, 400), 0x12345678u);
    EXPECT_EQ(at(500, 23), 0x12345678u);
    EXPECT_EQ(at(500, 24 + 720), 0x12345678u);
    // Rows drawn alone touch only their own window rows.
    std::vector<uint32_t> band(Width * Height, 0);
    DrawPictureRows(*screen, view, 100, 100, band.data(), Width);
    for (int y = 0; y < Height; ++y) {
        const bool inside = y >= 24 + 360 && y < 24 + 364;
        EXPECT_EQ(band[static_cast<size_t>(y) * Width + 32 + 481] != 0, inside) << y;
    }
}

TEST(WindowView, ASmallWindowStillShowsEveryRowItHasRoomFor) {
    auto screen = std::make_unique<Screen>();
    *screen = {};
    for (int i = 0; i < 256; ++i) screen->palette[i] = {static_cast<uint8_t>(i % 64), 0, 0};
    for (int row = 0; row < 200; ++row) std::memset(screen->pixels + row * 320, row % 64, 320);
    const ViewRect view = FitPicture(200, 100);  // 133 x 100 at (33, 0): half a row each
    std::vector<uint32_t> canvas(200 * 100, 0);
    DrawPictureRows(*screen, view, 0, 199, canvas.data(), 200);
    for (int y = 0; y < 100; ++y) {
        // Window row y shows screen row y * 200 / 100 = 2y, the nearest above it.
        const uint32_t expected = 0xFF000000u | uint32_t{EightBitComponent(2 * y % 64)} << 16;
        EXPECT_EQ(canvas[static_cast<size_t>(y) * 200 + 33], expected) << y;
        EXPECT_EQ(canvas[static_cast<size_t>(y) * 200 + 33 + 132], expected) << y;
        EXPECT_EQ(canvas[static_cast<size_t>(y) * 200 + 32], 0u) << y;
    }
}

}  // namespace

TEST(WindowView, StartingScaleFitsTheUsableDesktop) {
    const struct {
        int requested, width, height, scale;
    } cases[] = {
        {0, 1920, 1080, 3},                     // the default where 960 x 720 fits
        {0, 1024, 768, 3},  {0, 1024, 700, 2},  // 720 rows do not fit
        {0, 800, 600, 2},   {0, 500, 400, 1},  {0, 200, 100, 1},  // never below 1
        {5, 1920, 1200, 5},                                       // 1600 x 1200 fits exactly
        {5, 1280, 1024, 4},  // 1600 x 1200 does not: the largest that does
        {2, 3840, 2160, 2},  // a scale that fits stays
        {16, 640, 480, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StartingScale(c.requested, c.width, c.height), c.scale)
            << c.requested << " on " << c.width << " x " << c.height;
    }
}
