/*
 * Turns metered work into a due time on the page's clock, measured from the moment the schedule
 * last started, so lateness at one hold is made up at later ones instead of adding up.
 */
#include "app/web/page_pacer.h"

#include <chrono>

namespace {

constexpr std::chrono::nanoseconds LookWithinRow(1'000'000'000 / 120);

double Milliseconds(std::chrono::nanoseconds time) {
    return std::chrono::duration<double, std::milli>(time).count();
}

}  // namespace

double PagePacer::DueAt(const platform::ProbePoint& point, int64_t before, int64_t after,
                        double now) {
    using platform::Moment;
    if (restart_) {
        since_ = now;
        sinceWork_ = before;
        lastLook_ = before;
        restart_ = false;
    }
    // Takes effect at the next call: this moment is still held on the old schedule.
    if (point.moment == Moment::WaitForEnter || point.moment == Moment::Pause) restart_ = true;
    if (point.moment == Moment::PixelWritten &&
        ModelledTime(pace_, after - lastLook_) < LookWithinRow) {
        return -1;
    }
    lastLook_ = after;
    return since_ + Milliseconds(ModelledTime(pace_, after - sinceWork_));
}
