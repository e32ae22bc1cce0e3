// Screen, clock and text helpers on a small machine of their own.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

#include "platform/graphics.h"
#include "platform/graphics_inline.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "support/clock_text.h"
#include "support/screen.h"

using namespace platform;

namespace {

// The caller owns the machine, and each call makes a new one, so no pixels or drawing settings
// pass from one use to the next. If the graphics cannot be opened, ProgramExit leaves through here
// and the machine is freed.
std::unique_ptr<Machine> OpenScreen() {
    auto machine = std::make_unique<Machine>();
    OpenGraphics(*machine, 0, "");
    return machine;
}

// Pixels lie row by row, one byte each. At a width of 320 the last pixel (319, 199) has offset
// 63999, which still fits the 16-bit address.
uint8_t PixelAt(const Machine& machine, int x, int y) {
    return machine.frameBuffer.Get(static_cast<uint16_t>(y * ScreenWidth + x));
}

// The bounding box of the pixels of one colour, or false if there are none.
bool ColourBox(const Machine& machine, uint8_t colour, int& left, int& top, int& right,
               int& bottom) {
    // The bounds start inside out, so the first match sets all four. If nothing matches, right
    // keeps its -1, which is what the return value tests.
    left = ScreenWidth, top = ScreenHeight, right = -1, bottom = -1;
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            if (PixelAt(machine, x, y) != colour) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    return right >= 0;
}

// Only green is nonzero, so components written in the wrong order would put the 5 in red or blue.
TEST(SetDacEntry, WritesIndexThenRedGreenBlue) {
    auto machine = std::make_unique<Machine>();
    SetDacEntry(*machine, 5, 0, 5, 0);
    const DacEntry entry = ReadDacEntry(machine->dac, 5);
    EXPECT_EQ(entry.red, 0);
    EXPECT_EQ(entry.green, 5);
    EXPECT_EQ(entry.blue, 0);
    // The DAC moved on to entry 6 after the third component, as the hardware does.
    EXPECT_EQ(machine->dac.writeIndex, 6);
    // Components keep their low six bits: the ramp's entry 100 repeats entry 36.
    SetDacEntry(*machine, 100, 0, 100, 0);
    EXPECT_EQ(ReadDacEntry(machine->dac, 100).green, 36);
}

// The expected boxes follow from 8 x 8 characters, with both edges included. "1:5" is 24 wide, so
// from 270 it reaches column 294. "0:59" is 32 wide, so centred on (100, 50) it spans 84 to 116
// and 46 to 54. "59" is 16 wide and ends at (200, 100), so it starts at (184, 92).
TEST(DrawBoxedText, TheBoxCoversTheTextUnderEveryJustification) {
    const struct {
        int16_t horiz, vert, x, y;
        const char* text;
        int left, top, right, bottom;
    } cases[] = {
        {LeftText, TopText, 270, 10, "1:5", 270, 10, 294, 18},
        {CenterText, CenterText, 100, 50, "0:59", 84, 46, 116, 54},
        {RightText, BottomText, 200, 100, "59", 184, 92, 200, 100},
    };
    for (const auto& c : cases) {
        auto machine = OpenScreen();
        // Fill the screen with 7 so the black box shows.
        SetFillStyle(*machine, SolidFill, 7);
        Bar(*machine, 0, 0, 319, 199);
        // Fill colour 63 differs from the box's 0, so the check at the end of the loop notices if
        // the box colour is left set.
        SetFillStyle(*machine, SolidFill, 63);
        SetColor(*machine, 63);
        SetTextJustify(*machine, c.horiz, c.vert);
        DrawBoxedText(*machine, c.x, c.y, c.text);
        int left, top, right, bottom;
        ASSERT_TRUE(ColourBox(*machine, 0, left, top, right, bottom)) << c.text;
        // Text pixels in colour 63 lie inside the box, so the box is the hull of both.
        int textLeft, textTop, textRight, textBottom;
        ASSERT_TRUE(ColourBox(*machine, 63, textLeft, textTop, textRight, textBottom));
        EXPECT_EQ(std::min(left, textLeft), c.left) << c.text;
        EXPECT_EQ(std::min(top, textTop), c.top) << c.text;
        EXPECT_EQ(std::max(right, textRight), c.right) << c.text;
        EXPECT_EQ(std::max(bottom, textBottom), c.bottom) << c.text;
        // Nothing of colour 7 remains inside the box.
        for (int y = c.top; y <= c.bottom; ++y) {
            for (int x = c.left; x <= c.right; ++x) EXPECT_NE(PixelAt(*machine, x, y), 7);
        }
        // The caller's fill settings are back.
        EXPECT_EQ(GetFillSettings(*machine).pattern, SolidFill);
        EXPECT_EQ(GetFillSettings(*machine).color, 63);
    }
}

TEST(DrawBoxedText, AShorterTextLeavesTheOldOnesTail) {
    auto machine = OpenScreen();
    SetColor(*machine, 63);
    DrawBoxedText(*machine, 270, 10, "0:59");
    DrawBoxedText(*machine, 270, 10, "1:0");
    // The box of the 3-character text ends at column 294; the old fourth glyph (a 9) stays.
    bool oldPixels = false;
    for (int y = 10; y <= 17; ++y) {
        // The fourth glyph starts at 270 + 3 * 8 = 294. The second box covers that column, so the
        // search for what is left begins at 295.
        for (int x = 295; x <= 301; ++x) oldPixels |= PixelAt(*machine, x, y) == 63;
    }
    EXPECT_TRUE(oldPixels);
}

TEST(OpenGraphics, ARefusedRegistrationEndsTheProgram) {
    auto machine = std::make_unique<Machine>();
    std::ostringstream console;
    // The console holds a pointer to this local stream, so the stream has to exist for as long as
    // the machine writes to it.
    machine->console.out = &console;
    // Taking up all the driver slots leaves none for the registration inside OpenGraphics, which
    // makes that step fail.
    for (int i = 0; i < MaxUserDrivers; ++i) InstallUserDriver(*machine, "other", DetectSvga256);
    // In the BGI, reading the result also resets it, so an error seen later belongs to a later
    // call.
    GraphResult(*machine);
    try {
        OpenGraphics(*machine, 0, "");
        // Ending the program is an exception here, so the test process survives it and can check
        // the exit code; reaching this line means that no exit took place.
        FAIL() << "OpenGraphics returned";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.code, 1);
    }
    EXPECT_EQ(console.str(), "Error installing TestDriver\n");
    EXPECT_FALSE(machine->graphics.open);
}

TEST(OpenGraphics, NoScreenEndsTheProgramWithTheKernelMessage) {
    auto machine = std::make_unique<Machine>();
    std::ostringstream console;
    machine->console.out = &console;
    // The driver slots are free this time, so the failure comes from the absent display and a
    // different message is expected.
    machine->graphics.displayPresent = false;
    try {
        OpenGraphics(*machine, 0, "");
        FAIL() << "OpenGraphics returned";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.code, 1);
    }
    EXPECT_EQ(console.str(), "BGI Error: Graphics not initialized (use InitGraph)\n");
}

TEST(OpenGraphics, OpensMode0WithTheDefaultDrawingState) {
    auto machine = OpenScreen();
    EXPECT_TRUE(machine->graphics.open);
    EXPECT_EQ(machine->graphics.mode, 0);
    EXPECT_EQ(GetColor(*machine), 255);
    EXPECT_EQ(DetectSvga256(), 0);
}

// 13 * 3600 + 45 * 60 + 30 + 0.25 = 49530.25, which a single holds exactly. Near 86400 singles are
// 1/128 apart, so 86399.99 is stored as 86399.9921875 and the literal must round to the same
// value. The frozen clock keeps the time from moving on before it is read.
TEST(SecondsOfDay, WeighsHoursMinutesSecondsAndHundredths) {
    auto machine = std::make_unique<Machine>();
    FreezeClock(machine->clock, {13, 45, 30, 25});
    EXPECT_EQ(SecondsOfDay(*machine), 49530.25f);
    FreezeClock(machine->clock, {23, 59, 59, 99});
    EXPECT_EQ(SecondsOfDay(*machine), 86399.99f);
}

TEST(NumberToText, RoundsToEvenAndWrapsAt16Bits) {
    const struct {
        Single value;
        const char* text;
    } cases[] = {
        {2.5f, "2"},          {3.5f, "4"},        {-2.5f, "-2"},
        {-0.4f, "0"},         {25, "25"},         {32767.4f, "32767"},
        {32767.5f, "-32768"}, {40000, "-25536"},  {98395.55f, "-32676"},
        {65536, "0"},         {-32768, "-32768"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberToText(c.value).View(), c.text) << c.value;
}

// The rounding is the same as above but without the wrap, so 98395.55 stays 98396. The last value
// is beyond 32 bits; singles of that size are 2048 apart, so the literal itself is already
// 19679109120, and those digits are written in full.
TEST(WholeNumberText, WritesTheRoundedValueInFull) {
    EXPECT_EQ(WholeNumberText(98395.55f).View(), "98396");
    EXPECT_EQ(WholeNumberText(2.5f).View(), "2");
    EXPECT_EQ(WholeNumberText(-40000).View(), "-40000");
    EXPECT_EQ(WholeNumberText(19679110000.0f).View(), "19679109120");
}

}  // namespace
