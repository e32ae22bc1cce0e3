#include "app/pacing/pace.h"

#include <cmath>
#include <memory>

#include "app/answered/answered_run.h"
#include "app/pacing/work_meter.h"
#include "fast/fast_caster.h"
#include "platform/machine.h"
#include "renderer/driver.h"

namespace {

int64_t MeasureRunWork() {
    auto machine = std::make_unique<platform::Machine>();
    auto program = std::make_unique<Program>();
    FastCaster caster;
    WorkMeter meter(*program);
    int64_t total = 0;
    const RunWatch watch = [&](platform::Machine&, const platform::ProbePoint& point) {
        meter.See(point);
        if (point.moment == platform::Moment::Statistics) total = meter.Work();
    };
    RunAnswered(*machine, *program, caster, watch, true);
    return total;
}

}  // namespace

int64_t RunWork() {
    static const int64_t work = MeasureRunWork();
    return work;
}

Pace PaceOfFigure(int64_t figure) {
    // The line shows ten times the rounded quotient: its suffix begins with a 0.
    const double pixels = 10 * static_cast<double>(StatisticsWork2);
    return PaceOfRunLength(pixels / static_cast<double>(figure));
}

Pace PaceOfRunLength(double seconds) {
    return Pace{seconds * 1e9 / static_cast<double>(RunWork())};
}

std::chrono::nanoseconds ModelledTime(const Pace& pace, int64_t work) {
    return std::chrono::nanoseconds(
        static_cast<int64_t>(std::floor(static_cast<double>(work) * pace.nanosecondsPerCycle)));
}
