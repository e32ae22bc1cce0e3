/*
 * Checks the platform's graphics calls through what they leave on a Machine: bytes in its frame
 * buffer, the code from GraphResult, the fields of machine.graphics, and the ProgramExit and
 * console message that come from drawing on a closed screen. A test builds its own machine,
 * usually already opened by OpenMachine, makes a few calls and then reads the frame buffer
 * directly through PixelAt, CountColor and SameVisible, so expected pixels do not depend on the
 * drawing code. The line and text tests go further and work out the expected pixels again by
 * separate arithmetic. GraphResult clears the code it returns, so where a test reads it matters.
 */
#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/open_screen.h"
#include "platform/font.h"
#include "platform/graphics_inline.h"
#include "platform/machine.h"
#include "platform/program_exit.h"

using namespace platform;

namespace {

// Detection callbacks answer with a mode number or a failure code. InitGraph accepts 0 from this
// one, while the 1 from AnswerMode1 ends in grInvalidMode and the code from AnswerAbsent comes
// back through GraphResult.
int16_t AnswerMode0() {
    return 0;
}
int16_t AnswerMode1() {
    return 1;
}
int16_t AnswerAbsent() {
    return grNotDetected;
}

using fixtures::OpenMachine;

// Rows lie end to end, so (5, 20) is byte 20 * 320 + 5 = 6405. There is no bounds check: x = 320
// would read the first pixel of the next row, so callers must stay on screen.
uint8_t PixelAt(const Machine& machine, int x, int y) {
    return machine.frameBuffer.Get(static_cast<uint16_t>(y * ScreenWidth + x));
}

int CountColor(const Machine& machine, uint8_t color) {
    int count = 0;
    for (int offset = 0; offset < VisibleBytes; ++offset) {
        // The comparison yields 0 or 1, so adding it counts the matches without a branch.
        count += machine.frameBuffer.Get(static_cast<uint16_t>(offset)) == color;
    }
    return count;
}

// Compares the visible bytes only; a difference beyond VisibleBytes in the frame buffer goes
// unnoticed here.
bool SameVisible(const Machine& a, const Machine& b) {
    for (int offset = 0; offset < VisibleBytes; ++offset) {
        const auto o = static_cast<uint16_t>(offset);
        if (a.frameBuffer.Get(o) != b.frameBuffer.Get(o)) return false;
    }
    return true;
}

// ---- Driver selection and GraphResult ----

std::vector<int> detectLog;
// The three callbacks write their number to the shared log before answering, so the log shows both
// who was asked and in what order.
int16_t FirstDetect() {
    detectLog.push_back(1);
    return grNotDetected;
}
int16_t SecondDetect() {
    detectLog.push_back(2);
    return 0;
}
int16_t ThirdDetect() {
    detectLog.push_back(3);
    return 0;
}

// The first driver declines, the second accepts and the third would accept too. Only the order of
// registration can therefore explain why the second one wins.
TEST(GraphicsDrivers, DetectAsksCallbacksInRegistrationOrderUntilOneAnswers) {
    auto machine = std::make_unique<Machine>();
    // The log lives at namespace scope and outlasts a test, so entries from an earlier run in the
    // same process would spoil the comparison below.
    detectLog.clear();
    EXPECT_EQ(InstallUserDriver(*machine, "other", FirstDetect), FirstUserDriver);
    // Driver numbers follow the order of installation, counting up from FirstUserDriver.
    EXPECT_EQ(InstallUserDriver(*machine, "SVGA256", SecondDetect), FirstUserDriver + 1);
    InstallUserDriver(*machine, "third", ThirdDetect);
    EXPECT_EQ(GraphResult(*machine), grOk);
    // Detect asks for a search. The mode starts at 7 so that the 0 found afterwards must have been
    // written by InitGraph.
    int16_t driver = Detect, mode = 7;
    InitGraph(*machine, driver, mode, "");
    // A 3 in the log would mean the search went on after a driver had accepted.
    EXPECT_EQ(detectLog, (std::vector<int>{1, 2}));
    EXPECT_EQ(GraphResult(*machine), grOk);
    EXPECT_EQ(driver, FirstUserDriver + 1);
    EXPECT_EQ(mode, 0);
    EXPECT_TRUE(machine->graphics.open);
}

TEST(GraphicsDrivers, FullTableIsRefused) {
    auto machine = std::make_unique<Machine>();
    // Repeated names still take a slot apiece, so this loop fills the table exactly and leaves no
    // error behind.
    for (int i = 0; i < MaxUserDrivers; ++i) InstallUserDriver(*machine, "d", AnswerMode0);
    EXPECT_EQ(GraphResult(*machine), grOk);
    // One driver too many gets a negative number instead of a slot, and the reason is left for
    // GraphResult.
    EXPECT_LT(InstallUserDriver(*machine, "svga256", AnswerMode0), 0);
    EXPECT_EQ(GraphResult(*machine), grError);
    EXPECT_EQ(GraphResult(*machine), grOk);  // reading resets it
}

// One failing start: the name and callback to install, whether the machine has a display, and the
// code GraphResult must then give.
struct InitCase {
    const char* name;
    DetectFunction detect;
    bool displayPresent;
    int16_t expected;
};

// The cases fail at different points: the callback declines, the name has no driver behind it, the
// mode is not 0, and the display is missing although the callback accepted.
TEST(GraphicsDrivers, InitGraphFailuresLeaveTheScreenClosed) {
    const InitCase cases[] = {
        {"svga256", AnswerAbsent, true, grNotDetected},
        {"vesa", AnswerMode0, true, grFileNotFound},
        {"svga256", AnswerMode1, true, grInvalidMode},
        {"svga256", AnswerMode0, false, grNotDetected},
    };
    for (const InitCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto machine = std::make_unique<Machine>();
        // SetGraphMode on the closed screen below prints an error, so the output goes to a local
        // stream. It is declared after the machine and dies first, so nothing may write to the
        // console once the pass ends.
        std::ostringstream console;
        machine->console.out = &console;
        machine->graphics.displayPresent = c.displayPresent;
        InstallUserDriver(*machine, c.name, c.detect);
        int16_t driver = Detect, mode = 0;
        InitGraph(*machine, driver, mode, "");
        EXPECT_EQ(GraphResult(*machine), c.expected);
        // The second read gives grOk because the first one consumed the failure code.
        EXPECT_EQ(GraphResult(*machine), grOk);
        EXPECT_FALSE(machine->graphics.open);
        // A failed InitGraph must leave a screen that drawing calls treat like one never opened.
        EXPECT_THROW(SetGraphMode(*machine, 0), ProgramExit);
    }
}

// ---- The closed screen ----

TEST(GraphicsClosed, EveryDrawingCallEndsTheProgramWithTheKernelMessage) {
    using Call = std::function<void(Machine&)>;
    // Arguments are valid on an open screen, so the closed screen is the only reason left for a
    // call to end the program. A new drawing or settings call belongs in this list.
    const std::vector<Call> calls = {
        [](Machine& m) { SetGraphMode(m, 0); },
        [](Machine& m) { SetColor(m, 1); },
        [](Machine& m) { GetColor(m); },
        [](Machine& m) { ClearDevice(m); },
        [](Machine& m) { PutPixel(m, 1, 1, 1); },
        [](Machine& m) { MoveTo(m, 1, 1); },
        [](Machine& m) { LineTo(m, 1, 1); },
        [](Machine& m) { Line(m, 0, 0, 1, 1); },
        [](Machine& m) { Rectangle(m, 0, 0, 1, 1); },
        [](Machine& m) { SetFillStyle(m, SolidFill, 1); },
        [](Machine& m) { GetFillSettings(m); },
        [](Machine& m) { Bar(m, 0, 0, 1, 1); },
        [](Machine& m) { SetTextStyle(m, 0, 0, 1); },
        [](Machine& m) { SetTextJustify(m, 0, 2); },
        [](Machine& m) { GetTextSettings(m); },
        [](Machine& m) { TextWidth(m, "a"); },
        [](Machine& m) { TextHeight(m, "a"); },
        [](Machine& m) { OutTextXY(m, 0, 0, "a"); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        // A fresh machine per call keeps the message and pixels of one call from being counted
        // against the next.
        auto machine = std::make_unique<Machine>();
        std::ostringstream console;
        machine->console.out = &console;
        // Stays at -1 if the call returns normally, which the check for 1 then reports.
        int code = -1;
        try {
            calls[i](*machine);
        } catch (const ProgramExit& exit) {
            code = exit.code;
        }
        EXPECT_EQ(code, 1);
        EXPECT_EQ(console.str(), "BGI Error: Graphics not initialized (use InitGraph)\n");
        // The call must stop before it draws: a new machine's visible bytes are 0 and have to stay
        // so.
        EXPECT_EQ(CountColor(*machine, 0), VisibleBytes);
    }
}

TEST(GraphicsClosed, CloseGraphClosesTheScreen) {
    auto machine = OpenMachine();
    std::ostringstream console;
    machine->console.out = &console;
    // Unlike the cases above, this screen was open first, so closing must bring back the same
    // message and exit.
    CloseGraph(*machine);
    EXPECT_THROW(Line(*machine, 0, 0, 5, 5), ProgramExit);
    EXPECT_EQ(console.str(), "BGI Error: Graphics not initialized (use InitGraph)\n");
}

// ---- Default drawing state ----

void ExpectDefaultState(Machine& machine) {
    // Shared by the checks after InitGraph and after SetGraphMode, so both have to give the same
    // starting state.
    EXPECT_EQ(GetColor(machine), 255);
    const FillSettings fill = GetFillSettings(machine);
    EXPECT_EQ(fill.pattern, SolidFill);
    EXPECT_EQ(fill.color, 255);
    const TextSettings text = GetTextSettings(machine);
    EXPECT_EQ(text.font, DefaultFont);
    EXPECT_EQ(text.direction, HorizDir);
    EXPECT_EQ(text.charSize, 1);
    EXPECT_EQ(text.horiz, LeftText);
    EXPECT_EQ(text.vert, TopText);
    EXPECT_EQ(machine.graphics.backgroundColor, 0);
    EXPECT_EQ(machine.graphics.currentX, 0);
    EXPECT_EQ(machine.graphics.currentY, 0);
}

TEST(GraphicsState, InitGraphAndSetGraphModeSetTheDefaults) {
    auto machine = OpenMachine();
    ExpectDefaultState(*machine);
    EXPECT_EQ(CountColor(*machine, 0), VisibleBytes);

    // Moves the settings away from their defaults, so the reset further down has something to
    // undo.
    SetColor(*machine, 63);
    SetFillStyle(*machine, EmptyFill, 9);
    SetTextStyle(*machine, DefaultFont, HorizDir, 4);
    SetTextJustify(*machine, RightText, BottomText);
    MoveTo(*machine, 30, 40);
    PutPixel(*machine, 5, 5, 77);
    // A refused mode must change nothing: colour 63 and x position 30 survive, where a reset would
    // have given 255 and 0.
    SetGraphMode(*machine, 1);
    EXPECT_EQ(GraphResult(*machine), grInvalidMode);
    EXPECT_EQ(GetColor(*machine), 63);
    EXPECT_EQ(machine->graphics.currentX, 30);

    // Asking for the mode already in use is no shortcut; it still puts the defaults back.
    SetGraphMode(*machine, 0);
    EXPECT_EQ(GraphResult(*machine), grOk);
    ExpectDefaultState(*machine);
}

// The settings made first differ from the defaults, so a refused call that fell back to defaults
// would be caught as well as one that took the bad values.
TEST(GraphicsState, InvalidSettingsAreRefusedAndLeaveTheOldOnes) {
    auto machine = OpenMachine();
    SetFillStyle(*machine, SolidFill, 63);
    SetTextStyle(*machine, DefaultFont, HorizDir, 2);
    SetTextJustify(*machine, CenterText, CenterText);
    struct Case {
        std::function<void(Machine&)> call;
        int16_t expected;
    };
    // A case has one bad argument, and the good ones beside it mostly differ from the settings in
    // force. SetFillStyle(2, 5), for example, would show colour 5 instead of 63 if it stored the
    // colour before refusing the pattern. Size 11 is just past the largest accepted size, 10.
    const Case cases[] = {
        {[](Machine& m) { SetFillStyle(m, 2, 5); }, grError},
        {[](Machine& m) { SetFillStyle(m, -1, 5); }, grError},
        {[](Machine& m) { SetTextStyle(m, 1, HorizDir, 1); }, grInvalidFont},
        {[](Machine& m) { SetTextStyle(m, DefaultFont, 1, 1); }, grError},
        {[](Machine& m) { SetTextStyle(m, DefaultFont, HorizDir, 0); }, grError},
        {[](Machine& m) { SetTextStyle(m, DefaultFont, HorizDir, 11); }, grError},
        {[](Machine& m) { SetTextJustify(m, 3, TopText); }, grError},
        {[](Machine& m) { SetTextJustify(m, LeftText, -1); }, grError},
    };
    // The same machine serves the whole loop, so damage from one refused call would also show in
    // the passes after it.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        cases[i].call(*machine);
        EXPECT_EQ(GraphResult(*machine), cases[i].expected);
        EXPECT_EQ(GetFillSettings(*machine).pattern, SolidFill);
        EXPECT_EQ(GetFillSettings(*machine).color, 63);
        const TextSettings text = GetTextSettings(*machine);
        EXPECT_EQ(text.charSize, 2);
        EXPECT_EQ(text.horiz, CenterText);
        EXPECT_EQ(text.vert, CenterText);
    }
}

TEST(GraphicsState, ClearDeviceBlanksTheScreenAndHomesThePosition) {
    auto machine = OpenMachine();
    // Fills the screen with the default colour 255 first; otherwise a ClearDevice that did nothing
    // would pass.
    Bar(*machine, 0, 0, 319, 199);
    MoveTo(*machine, 100, 50);
    ClearDevice(*machine);
    EXPECT_EQ(CountColor(*machine, 0), VisibleBytes);
    EXPECT_EQ(machine->graphics.currentX, 0);
    EXPECT_EQ(machine->graphics.currentY, 0);
}

// ---- Lines ----

TEST(GraphicsLines, BothEndsOnePixelPerStepAndTheSameEitherWay) {
    struct Segment {
        int16_t x1, y1, x2, y2;
    };
    // Covers a single point, both diagonals' slopes, steep, level and upright lines, and
    // (0,0)-(2,1), whose middle pixel is an exact tie and so the likeliest to differ between the
    // two directions.
    const Segment segments[] = {{10, 10, 10, 10},   {0, 0, 319, 199}, {5, 100, 300, 7},
                                {160, 0, 150, 199}, {3, 3, 40, 3},    {20, 190, 20, 5},
                                {0, 0, 2, 1},       {50, 50, 57, 80}};
    for (const Segment& s : segments) {
        SCOPED_TRACE(testing::Message() << s.x1 << "," << s.y1 << " " << s.x2 << "," << s.y2);
        auto forward = OpenMachine();
        auto backward = OpenMachine();
        Line(*forward, s.x1, s.y1, s.x2, s.y2);
        Line(*backward, s.x2, s.y2, s.x1, s.y1);
        EXPECT_TRUE(SameVisible(*forward, *backward));
        EXPECT_EQ(PixelAt(*forward, s.x1, s.y1), 255);
        EXPECT_EQ(PixelAt(*forward, s.x2, s.y2), 255);
        // The longer side decides the number of steps. From (50,50) to (57,80) the sides are 7 and
        // 30, so 30 steps light 31 pixels; a gap or a doubled pixel in a step changes the count.
        const int steps = std::max(std::abs(s.x2 - s.x1), std::abs(s.y2 - s.y1));
        EXPECT_EQ(CountColor(*forward, 255), steps + 1);
    }
}

// Adding half before rounding down settles ties towards the larger coordinate: at column 1 of the
// first line, floor((2 * 1 * 1 + 2) / 4) = 1, so row 1 is lit.
TEST(GraphicsLines, ExactTieGoesDownOrRight) {
    auto machine = OpenMachine();
    Line(*machine, 0, 0, 2, 1);    // column 1 sits half-way between rows 0 and 1
    Line(*machine, 10, 0, 11, 2);  // row 1 sits half-way between columns 10 and 11
    EXPECT_EQ(PixelAt(*machine, 1, 1), 255);
    EXPECT_EQ(PixelAt(*machine, 1, 0), 0);
    EXPECT_EQ(PixelAt(*machine, 11, 1), 255);
    EXPECT_EQ(PixelAt(*machine, 10, 1), 0);
}

// A far-reaching segment through lattice points of one exact line must light, within the
// columns (rows) of a short on-screen piece between two of those lattice points, exactly the
// pixels of that piece: clipping may not shift any pixel.
TEST(GraphicsLines, ClippingDoesNotMoveThePixels) {
    struct Case {
        int ax, ay, dx, dy;    // a lattice point and the primitive direction of the line
        int farFrom, farTo;    // steps of the long segment
        int nearFrom, nearTo;  // steps of the on-screen piece
    };
    // The far ends stay within 16 bits, as in 160 + 3 * 10000 = 30160, and new cases must too. In
    // the last case the lattice point itself is off screen, and steps 26 to 39 run from (194,196)
    // to (311,144).
    const Case cases[] = {
        {160, 100, 3, 1, -10000, 10000, -50, 50},  {160, 100, 2, 7, -4000, 4000, -14, 14},
        {160, 100, -5, 2, -6000, 6000, -30, 30},   {160, 100, 1, 1, -30000, 30000, -90, 90},
        {160, 100, 7, -3, -4500, 4500, -20, 20},   {160, 100, 2, 1, -16000, 16000, -70, 70},
        {160, 100, 1, -2, -16000, 16000, -45, 45}, {0, 0, 1, 1, -32768, 32767, 0, 199},
        {160, 50, 1, 0, -32000, 32000, -160, 159}, {100, 100, 0, 1, -32000, 32000, -100, 99},
        {-40, 300, 9, -4, -3600, 3600, 26, 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.dx << "," << c.dy);
        // Gives one coordinate of the lattice point k steps along the line. The cast would
        // silently wrap a value outside the 16-bit range.
        const auto at = [&](int k, bool xCoordinate) {
            return static_cast<int16_t>(xCoordinate ? c.ax + k * c.dx : c.ay + k * c.dy);
        };
        auto far = OpenMachine();
        auto near = OpenMachine();
        Line(*far, at(c.farFrom, true), at(c.farFrom, false), at(c.farTo, true),
             at(c.farTo, false));
        Line(*near, at(c.nearFrom, true), at(c.nearFrom, false), at(c.nearTo, true),
             at(c.nearTo, false));
        // A line with equal sides counts as stepping along x, the same choice the next test makes.
        const bool xMajor = std::abs(c.dx) >= std::abs(c.dy);
        // The direction may be negative, so the ends need sorting: with dx = -5, steps -30 to 30
        // run from column 310 down to 10.
        const int lo = std::min(xMajor ? at(c.nearFrom, true) : at(c.nearFrom, false),
                                xMajor ? at(c.nearTo, true) : at(c.nearTo, false));
        const int hi = std::max(xMajor ? at(c.nearFrom, true) : at(c.nearFrom, false),
                                xMajor ? at(c.nearTo, true) : at(c.nearTo, false));
        int compared = 0;
        for (int y = 0; y < ScreenHeight; ++y) {
            for (int x = 0; x < ScreenWidth; ++x) {
                const int major = xMajor ? x : y;
                // Outside this range only the long line has pixels, so comparing there would fail
                // for no reason.
                if (major < lo || major > hi) continue;
                ASSERT_EQ(PixelAt(*far, x, y), PixelAt(*near, x, y)) << x << "," << y;
                compared += PixelAt(*near, x, y) == 255;
            }
        }
        // Two blank screens would also be equal, so this demands one lit pixel per column or row
        // of the short piece, 301 in the case with dx = -5.
        EXPECT_EQ(compared, hi - lo + 1);
    }
}

// The drawer steps along the major axis; here every pixel comes straight from its own
// quotient, floor((2·minorSpan·t + majorSpan) / (2·majorSpan)), over the whole segment, and only
// those on screen are kept. Random segments with ends near the screen, far off it and at the
// ends of the 16-bit range, in every direction and a quarter of them level, must light the
// same pixels over a filled screen, leave every other byte, and count the same writes.
TEST(GraphicsLines, SteppedPixelsAreEachPixelsOwnQuotient) {
    // A fixed seed makes a failure repeatable: the same segments come up on each run.
    uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after few steps, and the % 4 choices would
        // follow that pattern, so the lowest eight are dropped.
        return seed >> 8;
    };
    // A quarter of the values span the full 16-bit range, a quarter run from -1000 to 999, and
    // half stay within 20 pixels of the screen. For a limit of 200 that last range is -20 to 219.
    const auto coordinate = [&](int limit) -> int16_t {
        switch (next() % 4) {
            case 0:
                return static_cast<int16_t>(static_cast<int>(next() % 65536) - 32768);
            case 1:
                return static_cast<int16_t>(static_cast<int>(next() % 2000) - 1000);
            default:
                return static_cast<int16_t>(static_cast<int>(next() % (limit + 40)) - 20);
        }
    };
    for (int segment = 0; segment < 3000; ++segment) {
        const int16_t x1 = coordinate(ScreenWidth), y1 = coordinate(ScreenHeight);
        const int16_t x2 = coordinate(ScreenWidth);
        const int16_t y2 = segment % 4 == 0 ? y1 : coordinate(ScreenHeight);
        SCOPED_TRACE(testing::Message() << x1 << "," << y1 << " " << x2 << "," << y2);
        // Both screens start at 7, which is neither the line's 255 nor blank, so a stray write of
        // 0 shows as well.
        const auto patterned = [] {
            auto machine = OpenMachine();
            FillFrameBuffer(machine->frameBuffer, 7);
            return machine;
        };
        auto drawn = patterned();
        // Opening and filling may have counted writes already, so only the difference after the
        // line is used.
        const uint64_t writesBefore = drawn->frameBuffer.writes;
        Line(*drawn, x1, y1, x2, y2);
        auto expected = patterned();
        int64_t lit = 0;
        const bool xMajor = std::abs(x2 - x1) >= std::abs(y2 - y1);
        int64_t major1 = xMajor ? x1 : y1, minor1 = xMajor ? y1 : x1;
        int64_t major2 = xMajor ? x2 : y2, minor2 = xMajor ? y2 : x2;
        // Walking upwards keeps the denominator positive, so only the minor span can make the
        // numerator negative. It also makes both drawing directions share one formula.
        if (major1 > major2) {
            std::swap(major1, major2);
            std::swap(minor1, minor2);
        }
        const int64_t majorSpan = major2 - major1, minorSpan = minor2 - minor1;
        for (int64_t major = major1; major <= major2; ++major) {
            int64_t minor = minor1;
            // A single point has no span, and dividing by it would fail; its minor coordinate is
            // simply the starting one.
            if (majorSpan != 0) {
                // Spans reach 65535, so the product can pass 8 thousand million and needs 64 bits.
                const int64_t numerator = 2 * minorSpan * (major - major1) + majorSpan;
                const int64_t denominator = 2 * majorSpan;
                // Integer division cuts towards zero, but the formula needs the floor. With spans
                // 4 and -3 at step 1 the numerator is -2 and the denominator 8: the quotient 0 has
                // remainder -2, so one is taken off to give -1.
                minor += numerator / denominator - (numerator % denominator < 0 ? 1 : 0);
            }
            const int64_t x = xMajor ? major : minor, y = xMajor ? minor : major;
            // Must come before the cast below, which would wrap an off-screen position onto some
            // other byte.
            if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight) continue;
            expected->frameBuffer.Set(static_cast<uint16_t>(y * ScreenWidth + x), 255);
            ++lit;
        }
        ASSERT_TRUE(SameVisible(*drawn, *expected));
        // Equal pictures could still hide a pixel written twice or a write past the visible part,
        // and the counter exposes both.
        ASSERT_EQ(drawn->frameBuffer.writes - writesBefore, static_cast<uint64_t>(lit));
    }
}

TEST(GraphicsLines, LineToMovesTheCurrentPositionAndLineDoesNot) {
    auto machine = OpenMachine();
    SetColor(*machine, 63);
    Line(*machine, 100, 100, 110, 100);
    EXPECT_EQ(machine->graphics.currentX, 0);
    LineTo(*machine, 0, 5);  // from the home position (0, 0)
    EXPECT_EQ(PixelAt(*machine, 0, 0), 63);
    EXPECT_EQ(PixelAt(*machine, 0, 5), 63);
    EXPECT_EQ(machine->graphics.currentX, 0);
    EXPECT_EQ(machine->graphics.currentY, 5);
    MoveTo(*machine, 20, 5);
    EXPECT_EQ(PixelAt(*machine, 20, 5), 0);  // moving draws nothing
    LineTo(*machine, 20, 9);
    EXPECT_EQ(PixelAt(*machine, 20, 5), 63);
    // Columns 100 to 110 give 11 pixels, rows 0 to 5 give 6 and rows 5 to 9 give 5. The three
    // lines do not touch, so the numbers simply add up.
    EXPECT_EQ(CountColor(*machine, 63), 11 + 6 + 5);
}

// ---- Rectangles and bars ----

TEST(GraphicsRectangles, OutlineOnlyWithCornersInEitherOrderAndClipped) {
    auto machine = OpenMachine();
    auto swapped = OpenMachine();
    SetColor(*machine, 63);
    SetColor(*swapped, 63);
    Rectangle(*machine, 10, 20, 30, 25);
    Rectangle(*swapped, 30, 25, 10, 20);
    EXPECT_TRUE(SameVisible(*machine, *swapped));
    for (int y = 20; y <= 25; ++y) {
        for (int x = 10; x <= 30; ++x) {
            const bool edge = x == 10 || x == 30 || y == 20 || y == 25;
            ASSERT_EQ(PixelAt(*machine, x, y), edge ? 63 : 0) << x << "," << y;
        }
    }
    // Two full rows of 21 pixels plus the two sides on the 4 rows between them make 50, so nothing
    // was drawn outside the checked area.
    EXPECT_EQ(CountColor(*machine, 63), 2 * 21 + 2 * 4);

    auto clipped = OpenMachine();
    Rectangle(*clipped, -10, -10, 10, 5);  // only the right and bottom edges show
    // Column 10 shows rows 0 to 5 and row 5 shows columns 0 to 10. They share the corner (10,5),
    // hence 6 + 11 - 1 = 16.
    EXPECT_EQ(CountColor(*clipped, 255), 6 + 11 - 1);
    EXPECT_EQ(PixelAt(*clipped, 10, 0), 255);
    EXPECT_EQ(PixelAt(*clipped, 0, 5), 255);
    EXPECT_EQ(PixelAt(*clipped, 319, 0), 0);  // nothing wraps to the previous row
}

TEST(GraphicsBars, FilledWithTheFillColourBothCornersIncluded) {
    struct Case {
        int16_t x1, y1, x2, y2;
        int left, top, right, bottom;
    };
    // The first four numbers are the corners as passed and the last four the area expected after
    // sorting and clipping. The full 16-bit range is 65536 wide, which a 16-bit width could not
    // hold.
    const Case cases[] = {
        {270, 10, 294, 18, 270, 10, 294, 18},       {294, 18, 270, 10, 270, 10, 294, 18},
        {294, 10, 270, 18, 270, 10, 294, 18},       {-5, -7, 3, 2, 0, 0, 3, 2},
        {310, 190, 400, 32767, 310, 190, 319, 199}, {-32768, -32768, 32767, 32767, 0, 0, 319, 199}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
        auto machine = OpenMachine();
        // The drawing colour differs from the fill colour so that an outline, if one were drawn,
        // could be told apart.
        SetColor(*machine, 9);
        SetFillStyle(*machine, SolidFill, 63);
        Bar(*machine, c.x1, c.y1, c.x2, c.y2);
        // Both corners count, so 270 to 294 by 10 to 18 is 25 * 9 = 225 pixels.
        EXPECT_EQ(CountColor(*machine, 63), (c.right - c.left + 1) * (c.bottom - c.top + 1));
        EXPECT_EQ(PixelAt(*machine, c.left, c.top), 63);
        EXPECT_EQ(PixelAt(*machine, c.right, c.bottom), 63);
        EXPECT_EQ(CountColor(*machine, 9), 0);  // no outline
    }
}

TEST(GraphicsBars, EmptyFillUsesTheBackground) {
    auto machine = OpenMachine();
    Bar(*machine, 0, 0, 319, 199);
    // The style is given colour 63, yet the bar must come out in background colour 0, which leaves
    // a 10 by 5 hole in the filled screen.
    SetFillStyle(*machine, EmptyFill, 63);
    Bar(*machine, 10, 10, 19, 14);
    EXPECT_EQ(CountColor(*machine, 0), 10 * 5);
    EXPECT_EQ(CountColor(*machine, 63), 0);
}

// ---- Text ----

// True where the glyph of `character` has a set bit at (column, row).
bool GlyphBit(char character, int column, int row) {
    // The top bit of a row byte is the leftmost column. The cast matters where char is signed:
    // '\xF9' would otherwise index before the table.
    return (DefaultFontGlyphs[static_cast<uint8_t>(character)][row] & (0x80 >> column)) != 0;
}

// Checks that `text` appears with its first cell's top-left at (left, top), scaled by `size`,
// in `color` over a background of `ground` that stays where the glyphs have no bit.
void ExpectText(const Machine& machine, std::string_view text, int left, int top, int size,
                uint8_t color, uint8_t ground) {
    int lit = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        for (int y = 0; y < 8 * size; ++y) {
            for (int x = 0; x < 8 * size; ++x) {
                // Cells are 8 * size pixels wide and follow one another without a gap.
                const int sx = left + static_cast<int>(i) * 8 * size + x, sy = top + y;
                // Clipped parts are skipped and not added to the total, so text hanging over an
                // edge can be checked too.
                if (sx < 0 || sx >= ScreenWidth || sy < 0 || sy >= ScreenHeight) continue;
                // Dividing by the size maps a block of size by size pixels to one glyph bit: at
                // size 3, x = 7 falls in column 2.
                const bool bit = GlyphBit(text[i], x / size, y / size);
                ASSERT_EQ(PixelAt(machine, sx, sy), bit ? color : ground)
                    << "char " << i << " at " << sx << "," << sy;
                lit += bit;
            }
        }
    }
    // Catches pixels drawn outside the cells. It works only if nothing else on screen has the text
    // colour and the ground differs from it.
    EXPECT_EQ(CountColor(machine, color), lit);
}

TEST(GraphicsText, GlyphsInTheDrawingColourOverAnUntouchedBackground) {
    auto machine = OpenMachine();
    SetFillStyle(*machine, SolidFill, 7);
    Bar(*machine, 0, 0, 319, 199);
    SetColor(*machine, 63);
    OutTextXY(*machine, 10, 10, "7/25");
    ExpectText(*machine, "7/25", 10, 10, 1, 63, 7);
    EXPECT_EQ(machine->graphics.currentX, 0);  // OutTextXY leaves the position
}

TEST(GraphicsText, JustificationSizeAndClipping) {
    struct Case {
        int16_t horiz, vert, size, x, y;
        const char* text;
        int left, top;
    };
    // The last two numbers are the expected top-left corner. "AB#x" is 32 wide, so centring on
    // (100,50) gives 100 - 16 = 84 and 50 - 4 = 46. "Mw" at size 2 is also 32 wide, so its right
    // edge at 325 puts the left at 293 and part of it off screen.
    const Case cases[] = {
        {LeftText, TopText, 1, 270, 10, "0:5", 270, 10},
        {CenterText, CenterText, 1, 100, 50, "AB#x", 84, 46},
        {CenterText, CenterText, 1, 100, 50, "ABC", 88, 46},  // 24 / 2, 8 / 2
        {RightText, BottomText, 1, 200, 100, "Hi", 184, 92},
        {LeftText, TopText, 3, 5, 7, "Ag", 5, 7},
        {CenterText, BottomText, 2, 160, 100, "xyz", 136, 84},
        {LeftText, TopText, 1, -4, -3, "Wq", -4, -3},
        {RightText, TopText, 2, 325, 195, "Mw", 293, 195},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto machine = OpenMachine();
        SetColor(*machine, 40);
        SetTextStyle(*machine, DefaultFont, HorizDir, c.size);
        SetTextJustify(*machine, c.horiz, c.vert);
        OutTextXY(*machine, c.x, c.y, c.text);
        ExpectText(*machine, c.text, c.left, c.top, c.size, 40, 0);
    }
}

TEST(GraphicsText, WidthAndHeightFollowTheSize) {
    auto machine = OpenMachine();
    EXPECT_EQ(TextWidth(*machine, "abc"), 24);
    EXPECT_EQ(TextHeight(*machine, "abc"), 8);
    EXPECT_EQ(TextWidth(*machine, ""), 0);
    // At size 10 a cell is 80 pixels each way, so three characters are 240 wide. The height
    // ignores the text, and even an empty string is 80 high.
    SetTextStyle(*machine, DefaultFont, HorizDir, 10);
    EXPECT_EQ(TextWidth(*machine, "abc"), 240);
    EXPECT_EQ(TextHeight(*machine, ""), 80);
}

// ---- Font ----

int BitCount(uint8_t code) {
    // Adds up the set bits of the eight row bytes, so the result runs from 0 for a blank cell to
    // 64 for a full one.
    int bits = 0;
    for (const uint8_t row : DefaultFontGlyphs[code]) bits += __builtin_popcount(row);
    return bits;
}

TEST(Font, CodePage437Glyphs) {
    EXPECT_GT(BitCount('A'), 10);
    EXPECT_EQ(BitCount(' '), 0);
    // 'A' is open at the bottom row and closed at its crossbar.
    EXPECT_EQ(DefaultFontGlyphs['A'][7], 0);
    EXPECT_NE(DefaultFontGlyphs['A'][3], 0);
    // The cells of code page 437: 00h blank, DBh the full block, B0h and B1h two shades
    // growing darker, C4h a single horizontal line, 01h the smiling face.
    EXPECT_EQ(BitCount(0x00), 0);
    EXPECT_EQ(BitCount(0xDB), 64);
    EXPECT_LT(BitCount(0xB0), BitCount(0xB1));
    int lines = 0;
    // Counts rows with all eight bits set, so the line has to reach both cell edges and join up
    // with its neighbours.
    for (int row = 0; row < 8; ++row) lines += DefaultFontGlyphs[0xC4][row] == 0xFF;
    EXPECT_EQ(lines, 1);
    EXPECT_GT(BitCount(0x01), 10);
    // F9h, between "sn" and "yuzey", is a small dot in the middle of the cell.
    const int dot = BitCount(0xF9);
    EXPECT_GE(dot, 1);
    EXPECT_LE(dot, 4);
    // The number of bits alone would accept a dot in a corner, so the set bits must also lie in
    // the middle four rows and columns.
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            if (!GlyphBit('\xF9', column, row)) continue;
            EXPECT_GE(row, 2);
            EXPECT_LE(row, 5);
            EXPECT_GE(column, 2);
            EXPECT_LE(column, 5);
        }
    }
}

}  // namespace
