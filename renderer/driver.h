#pragma once

#include <cstdint>

#include "platform/clock.h"
#include "renderer/raycast.h"
#include "renderer/row_caster.h"
#include "renderer/scene.h"
#include "renderer/spans.h"
#include "support/angles.h"
#include "support/short_text.h"

namespace platform {
struct Machine;
}

struct DriverState {
    uint8_t frameNumber;
    int16_t pixelY;
    int16_t pixelX;
    Single startTime;
    ShortText statistics[2];  // the two lines of the end screen
};

// Everything the program keeps, zero when it starts. Large: give it static or heap storage.
struct Program {
    AngleTables angles;
    Scene scene;
    FacePlanes planes;
    MonotoneFlags monotone;
    SpanTables spans;
    DriverState driver;
};

constexpr const char* StatisticsSuffix1 = "0  pixel /(sn\xF9yuzey)";
constexpr const char* StatisticsSuffix2 = "0  pixel /sn)";
constexpr Extended StatisticsWork1 = Extended(19679110);
constexpr Extended StatisticsWork2 = Extended(158702.5);
constexpr Extended ClockTick = ExtendedFromBits(0x3FF8, 0xA3D70A3D70A3D70A);  // 0.01

// Seconds from `start` to `now`, both times of day: taken modulo one day, so a run across
// midnight is not negative.
Extended ElapsedSeconds(Extended now, Single start);
// Minutes and seconds since startTime, as "M:S" without leading zeros.
ShortText ElapsedText(platform::Machine& machine, Single startTime);
// The same text, kept with the two clock readings it came from: the clock is still read twice
// each time, but equal readings give the kept text without working it out again.
struct ElapsedTextMemo {
    bool valid = false;
    platform::TimeOfDay first{}, second{};
    Single startTime = 0;
    ShortText text;
};
const ShortText& ElapsedText(platform::Machine& machine, Single startTime, ElapsedTextMemo& memo);
// The two end-screen lines for an elapsed time in seconds (zero counts as one clock tick).
void StatisticsLines(Extended elapsed1, Extended elapsed2, ShortText& line1, ShortText& line2);

// Runs the whole program on the machine, casting each frame's rows through `caster`, and returns
// its exit code.
int RunProgram(platform::Machine& machine, Program& program, RowCaster& caster);
// The same with the program's own rows (LiteralCaster).
int RunProgram(platform::Machine& machine, Program& program);
