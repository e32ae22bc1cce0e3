/*
 * Turns the probe's moments into a running total of cycles. See picks the steps each moment stands
 * for, and Charge counts and prices them. Within a row the columns are charged late: RowStart
 * measures the row, a written pixel brings the charge up to its own column, and FinishRow settles
 * the rest at the next RowStart or WaitForEnter.
 */
#include "app/pacing/work_meter.h"

#include "renderer/driver.h"
#include "renderer/spans.h"

using platform::Moment;

namespace {

constexpr int StartingOrientationTurns = 3;
constexpr int FrameTurns = 2;

}  // namespace

WorkMeter::WorkMeter(const Program& program, const CostTable& costs)
    : program_(program), costs_(costs), spans_(std::make_unique<SpanTables>()) {}

WorkMeter::~WorkMeter() = default;

int64_t WorkMeter::See(const platform::ProbePoint& point) {
    switch (point.moment) {
        case Moment::FrameStart:
            if (point.frame == 1) Charge(&StepTable::rotation, StartingOrientationTurns);
            break;
        case Moment::FramePrepared:
            Charge(&StepTable::clear, 1);
            Charge(&StepTable::counter, 1);
            Charge(&StepTable::wireFrame, 1);
            Charge(&StepTable::planes, 1);
            break;
        case Moment::RowStart:
            // Must come before MeasureRow, which overwrites the row_ that the old row's remaining
            // columns are priced from.
            FinishRow();
            MeasureRow(program_.scene, program_.monotone, static_cast<int16_t>(point.row), *spans_,
                       row_);
            Charge(&StepTable::spanLists, 1);
            Charge(&StepTable::crossing, row_.crossings);
            inRow_ = true;
            boxCharged_ = false;
            nextColumn_ = 0;
            break;
        case Moment::PixelWritten: {
            if (!inRow_) break;
            const int column = program_.driver.pixelX - platform::LeftColumn;
            ChargeColumns(column + 1);
            Charge(&StepTable::writtenPixel, 1);
            break;
        }
        case Moment::WaitForEnter: {
            // Read before FinishRow clears inRow_; a wait with no row open is charged no turn.
            const bool afterFrame = inRow_;
            FinishRow();
            if (afterFrame) Charge(&StepTable::rotation, FrameTurns);
            break;
        }
        case Moment::MeshBuilt:
        case Moment::Pause:
        case Moment::Statistics:
            break;
    }
    return work_;
}

void WorkMeter::Charge(int64_t StepTable::*step, int64_t times) {
    steps_.*step += times;
    work_ += costs_.*step * times;
}

// Charges the box, once, and the columns from nextColumn_ up to (not including) `end`.
void WorkMeter::ChargeColumns(int end) {
    if (!boxCharged_) {
        Charge(&StepTable::box, 1);
        boxCharged_ = true;
    }
    if (end <= nextColumn_) return;
    const int64_t columns = end - nextColumn_;
    // The difference of two running counts: with nextColumn_ 3 and a pixel in column 7, end is 8,
    // so 5 columns are visited and coveredUpTo[8] - coveredUpTo[3] of them are covered.
    const int64_t covered = row_.coveredUpTo[end] - row_.coveredUpTo[nextColumn_];
    Charge(&StepTable::pixelVisit, columns);
    Charge(&StepTable::faceTest, columns * row_.nonEmptyFaces);
    Charge(&StepTable::coveredTest, covered);
    nextColumn_ = end;
}

void WorkMeter::FinishRow() {
    if (!inRow_) return;
    // A row with no written pixel still pays for its box and all its columns here.
    ChargeColumns(RowColumns);
    inRow_ = false;
}
