#pragma once

#include <mutex>

#include "platform/probe.h"

// What the program has reported since the monitor last looked, so that a look need not copy the
// whole frame buffer: between two row or pixel moments the program writes the pixels of the row
// it casts and redraws the elapsed-time box, and anything else comes after another moment. The
// rows are marked on the program's thread and taken on the monitor's; the box, and whatever else
// lies beside the rows, is for the whole look the monitor makes at least a few times a second.
class TouchedRows {
  public:
    // Screen rows first..last, or the whole screen.
    struct Touched {
        bool whole;
        int first;
        int last;
    };

    // At a moment of the program.
    void See(const platform::ProbePoint& point);
    // What was touched since the last take.
    Touched Take();

  private:
    void Mark(int first, int last);

    std::mutex mutex_;
    // Guarded by mutex_:
    bool whole_ = true;
    int first_ = 0;
    int last_ = -1;
};
