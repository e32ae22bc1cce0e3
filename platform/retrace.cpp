#include "platform/retrace.h"

#include <cstdint>

namespace platform {

namespace {

constexpr int64_t RefreshesPerSecond = 70;
constexpr int64_t LinesPerRefresh = 449;
constexpr int64_t BlankingLines = 49;
constexpr int64_t FirstBlankingLine = LinesPerRefresh - BlankingLines;
// A second holds exactly 70 refreshes, so every second starts with line 0 of a refresh and
// the position within the current second is all the model needs.
constexpr int64_t LinesPerSecond = RefreshesPerSecond * LinesPerRefresh;
constexpr int64_t NanosPerSecond = 1'000'000'000;

struct BeamPosition {
    int64_t second;        // whole seconds since the origin (negative before it)
    int64_t lineOfSecond;  // 0..LinesPerSecond-1
};

BeamPosition PositionAt(const Retrace& retrace, std::chrono::steady_clock::time_point now) {
    const int64_t nanos =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now - retrace.origin).count();
    int64_t second = nanos / NanosPerSecond;
    int64_t rest = nanos % NanosPerSecond;
    if (rest < 0) {
        rest += NanosPerSecond;
        --second;
    }
    return BeamPosition{second, rest * LinesPerSecond / NanosPerSecond};
}

bool InBlanking(const BeamPosition& position) {
    return position.lineOfSecond % LinesPerRefresh >= FirstBlankingLine;
}

}  // namespace

bool InVerticalRetrace(const Retrace& retrace) {
    if (retrace.unpaced) return true;
    return InBlanking(PositionAt(retrace, std::chrono::steady_clock::now()));
}

bool NextRetraceStart(const Retrace& retrace, std::chrono::steady_clock::time_point& start) {
    if (retrace.unpaced) return false;
    const BeamPosition position = PositionAt(retrace, std::chrono::steady_clock::now());
    if (InBlanking(position)) return false;
    const int64_t refreshStart = position.lineOfSecond / LinesPerRefresh * LinesPerRefresh;
    const int64_t blankingLine = refreshStart + FirstBlankingLine;
    // Round up so that the beam is on the blanking line, not just before it, on waking.
    const int64_t nanosIntoSecond =
        (blankingLine * NanosPerSecond + LinesPerSecond - 1) / LinesPerSecond;
    start = retrace.origin + std::chrono::seconds(position.second) +
            std::chrono::nanoseconds(nanosIntoSecond);
    return true;
}

}  // namespace platform
