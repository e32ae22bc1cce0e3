#pragma once

#include <cstdint>
#include <memory>

#include "app/pacing/cost_model.h"
#include "platform/probe.h"

struct Program;

// Follows a run through its probe moments and adds up the work the program's own steps have
// done by then, priced by a cost table. Each moment is charged with the work that lies between
// it and the moment before:
//   FrameStart 1    the starting orientation (three turns about one axis)
//   FramePrepared   clear, counter, projection and wire frame, planes (and the flags, border)
//   RowStart        the rest of the row before, then this row's span lists
//   PixelWritten    the box once a row, then every column up to this pixel's and its shading
//   WaitForEnter    the rest of the last row and the frame's turn, after a frame
// A row's work is read from the program's tables at its start; the written pixels are those
// the meter sees, so it must be given the pixel moments.
class WorkMeter {
  public:
    explicit WorkMeter(const Program& program, const CostTable& costs = PeriodCosts);
    ~WorkMeter();
    WorkMeter(const WorkMeter&) = delete;
    WorkMeter& operator=(const WorkMeter&) = delete;

    // Charges the work up to this moment, seen on the program's thread; returns the total.
    int64_t See(const platform::ProbePoint& point);
    // Cycles of work since the program started.
    int64_t Work() const { return work_; }
    // The steps taken since the program started.
    const StepCounts& Steps() const { return steps_; }

  private:
    void Charge(int64_t StepTable::*step, int64_t times);
    void ChargeColumns(int end);
    void FinishRow();

    const Program& program_;
    CostTable costs_;
    StepCounts steps_{};
    std::unique_ptr<SpanTables> spans_;
    RowWork row_{};
    bool inRow_ = false;
    bool boxCharged_ = false;
    int nextColumn_ = 0;  // columns 0..nextColumn_-1 of the row are charged
    int64_t work_ = 0;
};
