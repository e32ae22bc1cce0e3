/*
 * Gathers touched rows into one range under a lock, until Take hands it over and starts afresh.
 */
#include "app/window/touched_rows.h"

#include <algorithm>

#include "platform/screen_geometry.h"

using platform::Moment;

void TouchedRows::See(const platform::ProbePoint& point) {
    const int row = point.row + platform::CentreY;
    switch (point.moment) {
        case Moment::RowStart:
            Mark(row - 1, row);  // the end of the row before, and this one from its start
            break;
        case Moment::PixelWritten:
            Mark(row, row);
            break;
        default: {
            std::lock_guard lock(mutex_);
            whole_ = true;
            break;
        }
    }
}

void TouchedRows::Mark(int first, int last) {
    // The top row's start marks -1..0, which becomes 0..0.
    first = std::max(first, 0);
    std::lock_guard lock(mutex_);
    // first_ above last_ means no rows yet. Otherwise the range grows over any gap: 10..11 and
    // then 50..50 give 10..50.
    if (first_ > last_) {
        first_ = first;
        last_ = last;
    } else {
        first_ = std::min(first_, first);
        last_ = std::max(last_, last);
    }
}

TouchedRows::Touched TouchedRows::Take() {
    std::lock_guard lock(mutex_);
    const Touched touched{whole_, first_, last_};
    // Cleared under the same lock as the copy, so no mark made in between is lost.
    whole_ = false;
    first_ = 0;
    last_ = -1;
    return touched;
}
