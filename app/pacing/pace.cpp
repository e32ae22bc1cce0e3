/*
 * Converts between a speed figure, the length of a run and nanoseconds per cycle, all tied
 * together by the fixed price of a whole run from RunWork.
 */
#include "app/pacing/pace.h"

#include <cmath>

#include "app/pacing/cost_model.h"
#include "renderer/driver.h"

int64_t RunWork() {
    return Price(PeriodCosts, RunSteps);
}

Pace PaceOfFigure(int64_t figure) {
    // The line shows ten times the rounded quotient: its suffix begins with a 0.
    const double pixels = 10 * static_cast<double>(StatisticsWork2);
    return PaceOfRunLength(pixels / static_cast<double>(figure));
}

Pace PaceOfRunLength(double seconds) {
    // A run of 60 s over about 6.6 billion cycles gives about 9.1 ns per cycle.
    return Pace{seconds * 1e9 / static_cast<double>(RunWork())};
}

std::optional<Pace> ChoosePace(std::optional<int> figure, bool watched) {
    if (figure) {
        // PaceMax is 0, so it has to leave here, before PaceOfFigure divides by the figure.
        if (*figure == PaceMax) return std::nullopt;
        return PaceOfFigure(*figure);
    }
    if (watched) return PaceOfRunLength(DefaultRunSeconds);
    return std::nullopt;
}

std::chrono::nanoseconds ModelledTime(const Pace& pace, int64_t work) {
    return std::chrono::nanoseconds(
        static_cast<int64_t>(std::floor(static_cast<double>(work) * pace.nanosecondsPerCycle)));
}
