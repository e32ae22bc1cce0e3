#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "app/headless/key_script.h"
#include "platform/probe.h"

namespace platform {
struct Machine;
}

// Plays a key script's events on the machine's keyboard as a person at the keyboard would: the
// events of one moment in their order, one at a time where the program is reading the keyboard
// (a wait's line input, the pause for a held Enter), so that each is taken before the next one
// comes, and all together where it only looks at port 60h later.
class ScriptPlayer {
  public:
    explicit ScriptPlayer(const KeyScript& script);

    // At a moment of the run, at modelled time `now`: the events left from the moment before
    // (the program has gone on), then this moment's events and, once `timed`, the `at` events
    // due by `now`.
    void AtMoment(platform::Machine& machine, const platform::ProbePoint& point,
                  std::chrono::nanoseconds now, bool timed);
    // The program is about to block: hands over the next event of the moment. False when the
    // moment has none left.
    bool FeedNext(platform::Machine& machine);
    // The time of the next `at` event not yet due, if any.
    std::optional<std::chrono::nanoseconds> NextTimed() const;
    // Queues the `at` events due by `now`, to be fed one at a time.
    void TakeDue(std::chrono::nanoseconds now);

    bool OtherwiseTypeEnter() const { return otherwise_; }
    bool HasPixelMoments() const { return hasPixelMoments_; }
    bool HasTimedEvents() const { return !timed_.empty(); }
    // The line of the first `at` event, 0 when there is none.
    int FirstTimedLine() const { return firstTimedLine_; }

  private:
    using MomentKey = std::tuple<int, int, int, int>;  // moment, number, row, pixel

    struct TimedAction {
        std::chrono::nanoseconds at;
        ScriptAction action;
    };

    static MomentKey KeyOf(const platform::ProbePoint& point);

    std::map<MomentKey, std::vector<ScriptAction>> byMoment_;
    std::vector<TimedAction> timed_;  // in time order, and script order within a time
    size_t nextTimed_ = 0;
    std::deque<ScriptAction> pending_;
    bool otherwise_ = false;
    bool hasPixelMoments_ = false;
    int firstTimedLine_ = 0;
};

// A key event of a script on the machine's keyboard.
void PlayAction(platform::Machine& machine, ScriptAction action);
