// Lines sketched ahead and drawn at once against the same MoveTo and LineTo calls made one by
// one: every byte of the segment, the write count, the current point and a waiting bar.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "fixtures/open_screen.h"
#include "platform/graphics.h"
#include "platform/graphics_inline.h"
#include "platform/machine.h"
#include "platform/program_exit.h"

using namespace platform;

namespace {

// An open screen whose whole segment holds a pattern, so that a byte written over or left
// alone shows either way.
std::unique_ptr<Machine> PatternedMachine(uint8_t color) {
    auto machine = fixtures::OpenMachine();
    for (int offset = 0; offset < SegmentBytes; ++offset) {
        machine->frameBuffer.Set(static_cast<uint16_t>(offset),
                                 static_cast<uint8_t>(offset * 7 + offset / 320));
    }
    SetColor(*machine, color);
    SetFillStyle(*machine, SolidFill, 0);
    return machine;
}

struct Call {
    bool line;  // LineTo, else MoveTo
    int16_t x, y;
};

void ExpectSameState(const Machine& expected, const Machine& actual) {
    for (int word = 0; word < SegmentWords; ++word) {
        ASSERT_EQ(expected.frameBuffer.words[word].load(), actual.frameBuffer.words[word].load())
            << "word " << word;
    }
    EXPECT_EQ(expected.frameBuffer.writes, actual.frameBuffer.writes);
    EXPECT_EQ(expected.graphics.currentX, actual.graphics.currentX);
    EXPECT_EQ(expected.graphics.currentY, actual.graphics.currentY);
    EXPECT_EQ(expected.graphics.memo.pending, actual.graphics.memo.pending);
    EXPECT_EQ(expected.graphics.memo.writesAfterBar, actual.graphics.memo.writesAfterBar);
}

// The calls made one by one on `expected`, and sketched into `sketch` (emptied first) and drawn
// on `actual`.
void DrawBothWays(Machine& expected, Machine& actual, LineSketch& sketch,
                  const std::vector<Call>& calls) {
    ClearSketch(sketch);
    for (const Call& call : calls) {
        if (call.line) {
            LineTo(expected, call.x, call.y);
            SketchLineTo(sketch, call.x, call.y);
        } else {
            MoveTo(expected, call.x, call.y);
            SketchMoveTo(sketch, call.x, call.y);
        }
    }
    EXPECT_TRUE(DrawSketch(actual, sketch));
}

// A coordinate near the screen, far off it, or at the ends of the 16-bit range.
int16_t RandomCoordinate(uint64_t bits, int size) {
    switch (bits % 8) {
        case 0:
            return static_cast<int16_t>(bits >> 8);  // anywhere in 16 bits
        case 1:
            return static_cast<int16_t>(static_cast<int>((bits >> 8) % 4000) - 2000);
        case 2:
            return (bits >> 8) % 2 == 0 ? int16_t{32767} : int16_t{-32768};
        default:
            return static_cast<int16_t>(static_cast<int>((bits >> 8) % (size + 80)) - 40);
    }
}

TEST(LineSketch, RandomPolylinesDrawTheBytesAndStateOfTheirCalls) {
    uint64_t state = 0x452821E638D01377;
    auto next = [&] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return state >> 16;
    };
    // One sketch for every case: emptying it must leave nothing of the case before.
    auto sketch = std::make_unique<LineSketch>();
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        const auto color = static_cast<uint8_t>(next());
        auto expected = PatternedMachine(color), actual = PatternedMachine(color);
        std::vector<Call> calls;
        const int count = static_cast<int>(next() % 40) + 1;
        for (int i = 0; i < count; ++i) {
            calls.push_back({i > 0 && next() % 5 != 0, RandomCoordinate(next(), ScreenWidth),
                             RandomCoordinate(next(), ScreenHeight)});
        }
        DrawBothWays(*expected, *actual, *sketch, calls);
        ExpectSameState(*expected, *actual);
    }
}

TEST(LineSketch, WaitingBarsAndTheStartingPoint) {
    // A bar that waits for its text is drawn before the first line, and not for moves alone.
    // A line before any move starts from the current point, which the sketch took as (0, 0).
    const struct Case {
        const char* name;
        bool barWaits;
        int16_t startX, startY;  // the current point before the calls
        std::vector<Call> calls;
        bool drawn;
    } cases[] = {
        {"lines after a waiting bar", true, 0, 0, {{false, 250, 5}, {true, 300, 30}}, true},
        {"moves only after a waiting bar", true, 0, 0, {{false, 250, 5}, {false, 9, 9}}, true},
        {"no calls", true, 0, 0, {}, true},
        {"a line from the origin", false, 0, 0, {{true, 100, 50}, {true, 0, 199}}, true},
        {"a line from elsewhere", false, 7, 3, {{true, 100, 50}}, false},
        {"a move first from elsewhere", false, 7, 3, {{false, 1, 1}, {true, 100, 50}}, true},
    };
    auto sketch = std::make_unique<LineSketch>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto expected = PatternedMachine(63), actual = PatternedMachine(63);
        for (Machine* m : {expected.get(), actual.get()}) {
            MoveTo(*m, c.startX, c.startY);
            if (!c.barWaits) continue;
            // The clock box twice over the same bytes: the second bar waits for its text.
            for (int i = 0; i < 2; ++i) {
                Bar(*m, 294, 18, 270, 10);
                if (i == 0) OutTextXY(*m, 270, 10, "0:7");
            }
            ASSERT_TRUE(m->graphics.memo.pending);
        }
        if (c.drawn) {
            DrawBothWays(*expected, *actual, *sketch, c.calls);
        } else {
            ClearSketch(*sketch);
            for (const Call& call : c.calls) SketchLineTo(*sketch, call.x, call.y);
            EXPECT_FALSE(DrawSketch(*actual, *sketch));
        }
        ExpectSameState(*expected, *actual);
        if (c.barWaits) {  // and the text that follows finds the same memo both ways
            OutTextXY(*expected, 270, 10, "0:7");
            OutTextXY(*actual, 270, 10, "0:7");
            ExpectSameState(*expected, *actual);
        }
    }
}

TEST(LineSketch, EveryWordLitAndLitAgain) {
    // Every row across the whole screen, then the first row again: the sketch holds every word
    // of the screen and goes on lighting pixels it holds.
    std::vector<Call> calls;
    for (int16_t y = 0; y < ScreenHeight; ++y) {
        calls.push_back({false, 0, y});
        calls.push_back({true, ScreenWidth - 1, y});
    }
    calls.push_back({false, ScreenWidth - 1, 0});
    calls.push_back({true, 0, 0});
    auto expected = PatternedMachine(17), actual = PatternedMachine(17);
    auto sketch = std::make_unique<LineSketch>();
    DrawBothWays(*expected, *actual, *sketch, calls);
    ExpectSameState(*expected, *actual);
}

TEST(LineSketch, DrawnOnAClosedScreenEndsTheProgramAsTheCallsWould) {
    auto sketch = std::make_unique<LineSketch>();
    SketchMoveTo(*sketch, 1, 1);
    SketchLineTo(*sketch, 5, 5);
    auto machine = std::make_unique<Machine>();
    EXPECT_THROW(DrawSketch(*machine, *sketch), ProgramExit);
    auto unused = std::make_unique<Machine>();
    EXPECT_TRUE(DrawSketch(*unused, LineSketch{}));  // no calls: nothing asked of the kernel
}

}  // namespace
