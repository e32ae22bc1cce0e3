#include "app/window/window_view.h"

#include <gtest/gtest.h>

#include <memory>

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
