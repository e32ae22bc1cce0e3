#include "app/window/window_view.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

TEST(WindowView, PictureIsTheLargest4To3ThatFitsCentredWithBars) {
    const struct {
        int width, height;
        ViewRect view;
    } cases[] = {
        {960, 720, {0, 0, 960, 720}},        // the default window, --scale 3
        {1024, 768, {0, 0, 1024, 768}},      // 4:3, any size
        {1280, 720, {160, 0, 960, 720}},     // wide: bars left and right
        {640, 1000, {0, 260, 640, 480}},     // tall: bars above and below
        {1920, 1080, {240, 0, 1440, 1080}},  // desktop fullscreen
        {3840, 2160, {480, 0, 2880, 2160}},  // the same in HiDPI pixels
        {1600, 1200, {0, 0, 1600, 1200}},    // 5 x 6 a screen pixel
        {1700, 1200, {50, 0, 1600, 1200}},
        {801, 601, {0, 0, 801, 600}},  // odd sizes: whole pixels, at most 4:3 rounded
        {320, 240, {0, 0, 320, 240}},
        {319, 240, {0, 0, 319, 239}},  // smaller than the screen's 4:3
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

// A black screen with colour 63, full green, on every other row (or column) from `first`.
std::unique_ptr<Screen> Stripes(bool rows, int first) {
    auto screen = std::make_unique<Screen>();
    *screen = {};
    screen->palette[63] = {0, 63, 0};
    for (int i = 0; i < 320 * 200; ++i) {
        const int along = rows ? i / 320 : i % 320;
        if (along % 2 == first) screen->pixels[i] = 63;
    }
    return screen;
}

// Sharp: every screen row is as tall on the window as every other, and every column as wide,
// counting a row shared with a neighbour by its share; the nearest row would make rows 3 or 4
// tall at 960 x 720. Where a screen pixel is a whole block of window pixels it is that exactly.
TEST(WindowView, EveryRowIsEquallyTallAndEveryColumnEquallyWideAtAnySize) {
    const struct {
        int width, height;
    } sizes[] = {{960, 720},   {1024, 768}, {1440, 1080}, {800, 600},
                 {1600, 1200}, {320, 240},  {333, 250}};
    for (const auto& size : sizes) {
        const ViewRect view{0, 0, size.width, size.height};
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        std::vector<uint32_t> canvas(static_cast<size_t>(size.width) * size.height);
        auto green = [&](int x, int y) {
            return static_cast<int>(canvas[static_cast<size_t>(y) * size.width + x] >> 8 & 0xFF);
        };
        // The stripes do not touch: a window pixel shares at most two screen pixels.
        for (int first = 0; first < 2; ++first) {
            DrawPictureRows(*Stripes(true, first), view, 0, 199, canvas.data(), size.width);
            for (int row = first; row < 200; row += 2) {
                const RowSpan span = WindowRowsOf(view, row);
                int sum = 0;
                for (int y = span.first; y < span.end; ++y) sum += green(size.width / 2, y);
                EXPECT_NEAR(sum / 255.0, size.height / 200.0, 0.02) << "row " << row;
            }
            DrawPictureRows(*Stripes(false, first), view, 0, 199, canvas.data(), size.width);
            for (int column = first; column < 320; column += 2) {
                int sum = 0;
                for (int x = 0; x < size.width; ++x) {
                    if (x * 320 / size.width >= column - 1 && x * 320 / size.width <= column) {
                        sum += green(x, size.height / 2);
                    }
                }
                EXPECT_NEAR(sum / 255.0, size.width / 320.0, 0.02) << "column " << column;
            }
        }
    }
}

TEST(WindowView, AWindowPixelWithinOneScreenPixelIsItsColourExactly) {
    auto screen = std::make_unique<Screen>();
    *screen = {};
    for (int i = 0; i < 256; ++i) {
        screen->palette[i] = {static_cast<uint8_t>(i % 64), static_cast<uint8_t>(i / 4 % 64), 0};
    }
    for (int i = 0; i < 320 * 200; ++i) screen->pixels[i] = static_cast<uint8_t>(i * 7 + i / 320);
    uint32_t colours[256];
    PaletteToArgb(screen->palette, colours);
    // 1600 x 1200: every screen pixel a block of 5 x 6, nothing shared.
    {
        const ViewRect view = FitPicture(1600, 1200);
        std::vector<uint32_t> canvas(1600 * 1200);
        DrawPictureRows(*screen, view, 0, 199, canvas.data(), 1600);
        int wrong = 0;
        for (int y = 0; y < 1200; ++y) {
            for (int x = 0; x < 1600; ++x) {
                wrong += canvas[static_cast<size_t>(y) * 1600 + x] !=
                         colours[screen->pixels[y / 6 * 320 + x / 5]];
            }
        }
        EXPECT_EQ(wrong, 0);
    }
    // 960 x 720 in a 1024 x 768 canvas: columns 3 wide; rows 3.6 tall, so screen row 100 is
    // window rows 360 to 362 whole, and the top 0.6 of row 363, which it shares with row 101.
    constexpr int Width = 1024, Height = 768;
    const ViewRect view{32, 24, 960, 720};
    std::vector<uint32_t> canvas(Width * Height, 0x12345678u);
    DrawPictureRows(*screen, view, 0, 199, canvas.data(), Width);
    auto at = [&](int x, int y) { return canvas[static_cast<size_t>(y + 24) * Width + x + 32]; };
    const uint32_t dot = colours[screen->pixels[100 * 320 + 160]];
    for (int y = 360; y <= 362; ++y) {
        for (int x = 480; x <= 482; ++x) EXPECT_EQ(at(x, y), dot) << x << "," << y;
    }
    EXPECT_NE(at(481, 363), dot);
    EXPECT_EQ(at(481, 359), colours[screen->pixels[99 * 320 + 160]]);
    EXPECT_EQ(at(479, 361), colours[screen->pixels[100 * 320 + 159]]);
    EXPECT_EQ(WindowRowsOf(view, 100).first, 24 + 360);
    EXPECT_EQ(WindowRowsOf(view, 100).end, 24 + 364);
    EXPECT_EQ(WindowRowsOf(view, 101).first, 24 + 363);
    EXPECT_EQ(WindowRowsOf(view, 0).first, 24);
    EXPECT_EQ(WindowRowsOf(view, 199).end, 24 + 720);
    // The bars are left as they were.
    EXPECT_EQ(canvas[400 * Width + 31], 0x12345678u);
    EXPECT_EQ(canvas[400 * Width + 32 + 960], 0x12345678u);
    EXPECT_EQ(canvas[23 * Width + 500], 0x12345678u);
    EXPECT_EQ(canvas[(24 + 720) * Width + 500], 0x12345678u);
    // Rows drawn alone touch only the window rows that show them, and draw them as the whole
    // picture does, shared rows included.
    std::vector<uint32_t> band(Width * Height, 0);
    DrawPictureRows(*screen, view, 100, 101, band.data(), Width);
    for (int y = 0; y < Height; ++y) {
        const bool inside = y >= 24 + 360 && y < WindowRowsOf(view, 101).end;
        const size_t i = static_cast<size_t>(y) * Width + 32 + 481;
        EXPECT_EQ(band[i] != 0, inside) << y;
        if (inside) {
            EXPECT_EQ(band[i], canvas[i]) << y;
        }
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
