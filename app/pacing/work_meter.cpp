/*
 * Keeps a running cycle total as probe moments arrive. A row is measured when it starts but its
 * columns are charged piecemeal, up to each written pixel, and FinishRow charges the remainder
 * once the next row or a wait comes. The moments must therefore be seen in program order.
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
            if (point.frame == 1) work_ += StartingOrientationTurns * costs_.rotation;
            break;
        case Moment::FramePrepared:
            work_ += costs_.clear + costs_.counter + costs_.wireFrame + costs_.planes;
            break;
        case Moment::RowStart:
            // Must come before MeasureRow, which overwrites the row_ counts that the old row's
            // remaining columns are priced from.
            FinishRow();
            MeasureRow(program_.scene, program_.monotone, static_cast<int16_t>(point.row), *spans_,
                       row_);
            work_ += costs_.spanLists + costs_.crossing * row_.crossings;
            inRow_ = true;
            boxCharged_ = false;
            nextColumn_ = 0;
            break;
        case Moment::PixelWritten: {
            if (!inRow_) break;
            const int column = program_.driver.pixelX - platform::LeftColumn;
            ChargeColumns(column + 1);
            work_ += costs_.writtenPixel;
            break;
        }
        case Moment::WaitForEnter: {
            // Saved first because FinishRow clears inRow_; a wait with no row before it is charged
            // no turn.
            const bool afterFrame = inRow_;
            FinishRow();
            if (afterFrame) work_ += FrameTurns * costs_.rotation;
            break;
        }
        case Moment::MeshBuilt:
        case Moment::Pause:
        case Moment::Statistics:
            break;
    }
    return work_;
}

// Charges the box, once, and the columns from nextColumn_ up to (not including) `end`.
void WorkMeter::ChargeColumns(int end) {
    if (!boxCharged_) {
        work_ += costs_.box;
        boxCharged_ = true;
    }
    if (end <= nextColumn_) return;
    const int64_t columns = end - nextColumn_;
    // The difference of running totals covers just the new columns: with coveredUpTo[4] = 7 and
    // coveredUpTo[10] = 25, columns 4 to 9 hold 18 covering faces.
    const int64_t covered = row_.coveredUpTo[end] - row_.coveredUpTo[nextColumn_];
    work_ += columns * (costs_.pixelVisit + costs_.faceTest * row_.nonEmptyFaces) +
             covered * costs_.coveredTest;
    nextColumn_ = end;
}

void WorkMeter::FinishRow() {
    if (!inRow_) return;
    // A row without written pixels still pays for its box and all its columns here.
    ChargeColumns(RowColumns);
    inRow_ = false;
}
