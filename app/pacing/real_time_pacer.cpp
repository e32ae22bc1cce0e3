#include "app/pacing/real_time_pacer.h"

#include "platform/host.h"

using platform::Moment;
using SteadyClock = std::chrono::steady_clock;

namespace {

// Within a row the program is held back this often, so the picture moves at the display's pace.
constexpr std::chrono::nanoseconds LookWithinRow(1'000'000'000 / 120);

}  // namespace

void RealTimePacer::Follow(const platform::ProbePoint& point) {
    const auto [before, after] = work_.See(point);
    if (restart_) {
        since_ = SteadyClock::now();
        sinceWork_ = before;
        lastLook_ = before;
        restart_ = false;
    }
    if (point.moment == Moment::PixelWritten &&
        ModelledTime(work_.pace(), after - lastLook_) < LookWithinRow) {
        return;
    }
    lastLook_ = after;
    const SteadyClock::time_point due = since_ + ModelledTime(work_.pace(), after - sinceWork_);
    if (due > SteadyClock::now()) platform::SleepUntil(machine_, due);
    if (point.moment == Moment::WaitForEnter || point.moment == Moment::Pause) restart_ = true;
}
