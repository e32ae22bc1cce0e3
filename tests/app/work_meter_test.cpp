// The cost of a row's work and the meter that charges it, on a hand-made scene: face 1 a
// rectangle from (-10, -5) to (10, 5) on the screen, every other face without corners.
#include "app/pacing/work_meter.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/answered/answered_run.h"
#include "app/pacing/pace.h"
#include "fast/fast_caster.h"
#include "platform/machine.h"
#include "renderer/driver.h"

namespace {

using platform::Moment;
using platform::ProbePoint;

// Column index (0..319) of centred column x.
constexpr int Index(int x) {
    return x + 160;
}

std::unique_ptr<Program> RectangleProgram() {
    auto program = std::make_unique<Program>();
    Scene& scene = program->scene;
    Face& face = scene.faces[1];
    face.vertexCount = 4;
    const int corners[][2] = {{-10, -5}, {10, -5}, {10, 5}, {-10, 5}};
    for (int v = 1; v <= 4; ++v) {
        face.vertices[v] = static_cast<uint8_t>(v);
        scene.screenX[v] = static_cast<int16_t>(corners[v - 1][0]);
        scene.screenY[v] = static_cast<int16_t>(corners[v - 1][1]);
    }
    face.vertices[5] = 1;
    return program;
}

TEST(RowWork, CountsCrossingsListsAndCoveredColumns) {
    auto program = RectangleProgram();
    auto spans = std::make_unique<SpanTables>();
    RowWork work{};
    // Row 0 crosses the two upright edges at -10 and 10: the pair covers -11 to 8.
    MeasureRow(program->scene, program->monotone, 0, *spans, work);
    EXPECT_EQ(work.crossings, 2);
    EXPECT_EQ(work.nonEmptyFaces, 1);
    EXPECT_EQ(work.coveredUpTo[Index(-11)], 0);
    EXPECT_EQ(work.coveredUpTo[Index(-11) + 1], 1);
    EXPECT_EQ(work.coveredUpTo[Index(0) + 1], 12);
    EXPECT_EQ(work.coveredUpTo[Index(8) + 1], 20);
    EXPECT_EQ(work.coveredUpTo[320], 20);
    // Row -5 lies on the top edge: one crossing, at its first corner, which opens nothing.
    MeasureRow(program->scene, program->monotone, -5, *spans, work);
    EXPECT_EQ(work.crossings, 1);
    EXPECT_EQ(work.nonEmptyFaces, 1);
    EXPECT_EQ(work.coveredUpTo[320], 0);
    // Row 50 misses the rectangle.
    MeasureRow(program->scene, program->monotone, 50, *spans, work);
    EXPECT_EQ(work.crossings, 0);
    EXPECT_EQ(work.nonEmptyFaces, 0);
    EXPECT_EQ(work.coveredUpTo[320], 0);
}

TEST(WorkMeter, ChargesEachStepAtTheMomentAfterIt) {
    // Weights far apart, so each charge below is worked out by hand.
    constexpr CostTable costs = {
        1,     // clear
        2,     // counter
        4,     // wireFrame
        8,     // planes
        16,    // rotation
        32,    // spanLists
        64,    // crossing
        128,   // box
        256,   // pixelVisit
        512,   // faceTest
        1024,  // coveredTest
        2048,  // writtenPixel
    };
    auto program = RectangleProgram();
    WorkMeter meter(*program, costs);
    const struct {
        ProbePoint point;
        int pixelX;
        int64_t charge;
        const char* what;
    } steps[] = {
        {{Moment::WaitForEnter, 1, 0, 0, 0}, 0, 0, "the first wait: timing has not begun"},
        {{Moment::FrameStart, 1, 1, 0, 0}, 0, 3 * 16, "the starting orientation, three turns"},
        {{Moment::FramePrepared, 1, 1, 0, 0}, 0, 1 + 2 + 4 + 8, "clear, counter, wire, planes"},
        {{Moment::RowStart, 1, 1, 0, 0}, 0, 32 + 2 * 64, "row 0's lists, two crossings"},
        // The box, columns -160..0 with one listed face each, -11..0 covered, the shading.
        {{Moment::PixelWritten, 1, 1, 0, 1},
         0,
         128 + 161 * (256 + 512) + 12 * 1024 + 2048,
         "the pixel at column 0"},
        {{Moment::PixelWritten, 1, 1, 0, 2}, 1, (256 + 512) + 1024 + 2048, "at column 1"},
        // Columns 2..159 of row 0, of which 2..8 covered; then row -5's lists.
        {{Moment::RowStart, 1, 1, -5, 0},
         0,
         158 * (256 + 512) + 7 * 1024 + 32 + 64,
         "the rest of row 0, then row -5's lists"},
        {{Moment::WaitForEnter, 2, 1, -5, 0},
         0,
         128 + 320 * (256 + 512) + 2 * 16,
         "row -5 with no pixel written, then the turn"},
        {{Moment::WaitForEnter, 3, 1, -5, 0}, 0, 0, "a wait after a wait"},
        {{Moment::Statistics, 3, 1, -5, 0}, 0, 0, "the statistics"},
    };
    int64_t total = 0;
    for (const auto& step : steps) {
        program->driver.pixelX = static_cast<int16_t>(step.pixelX);
        total += step.charge;
        EXPECT_EQ(meter.See(step.point), total) << step.what;
    }
    EXPECT_EQ(meter.Work(), total);
}

TEST(WorkMeter, AWholeRunTakesTheKeptSteps) {
    // A change to the program's steps, the meter or the renderer's moments shows here: the pace
    // of every paced run is worked out from the kept counts.
    auto machine = std::make_unique<platform::Machine>();
    auto program = std::make_unique<Program>();
    FastCaster caster;
    WorkMeter meter(*program);
    StepCounts counted{};
    const RunWatch watch = [&](platform::Machine&, const ProbePoint& point) {
        meter.See(point);
        if (point.moment == Moment::Statistics) counted = meter.Steps();
    };
    ASSERT_EQ(RunAnswered(*machine, *program, caster, watch, true), 0);
    const struct {
        const char* step;
        int64_t StepTable::*field;
    } steps[] = {
        {"clear", &StepTable::clear},
        {"counter", &StepTable::counter},
        {"wireFrame", &StepTable::wireFrame},
        {"planes", &StepTable::planes},
        {"rotation", &StepTable::rotation},
        {"spanLists", &StepTable::spanLists},
        {"crossing", &StepTable::crossing},
        {"box", &StepTable::box},
        {"pixelVisit", &StepTable::pixelVisit},
        {"faceTest", &StepTable::faceTest},
        {"coveredTest", &StepTable::coveredTest},
        {"writtenPixel", &StepTable::writtenPixel},
    };
    for (const auto& step : steps)
        EXPECT_EQ(RunSteps.*step.field, counted.*step.field) << step.step;
    EXPECT_EQ(RunWork(), Price(PeriodCosts, counted));
}

}  // namespace
