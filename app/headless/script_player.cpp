/*
 * Turns a key script into keyboard actions at the right points of a run. The constructor splits
 * the events into a map keyed by moment and a list sorted by time; AtMoment and TakeDue move what
 * has come due into pending_, and FeedNext plays that queue from the front. nextTimed_ only moves
 * forward, so a timed action is queued once.
 */
#include "app/headless/script_player.h"

#include <algorithm>

#include "platform/machine.h"
#include "platform/scan_codes.h"

using platform::Moment;

namespace {

constexpr char CharEsc = 0x1B;

int MomentCode(ScriptMoment moment) {
    return static_cast<int>(moment);
}

}  // namespace

void PlayAction(platform::Machine& machine, ScriptAction action) {
    using namespace platform;
    Keyboard& keyboard = machine.keyboard;
    switch (action) {
        case ScriptAction::PressEsc:
            PressKey(keyboard, ScanEsc, CharEsc);
            break;
        case ScriptAction::ReleaseEsc:
            ReleaseKey(keyboard, ScanEsc);
            break;
        case ScriptAction::PressEnter:
            PressKey(keyboard, ScanEnter, CharEnter);
            break;
        case ScriptAction::ReleaseEnter:
            ReleaseKey(keyboard, ScanEnter);
            break;
        case ScriptAction::TypeEnter:
            TypeKey(keyboard, ScanEnter, CharEnter);
            break;
        case ScriptAction::Break:
            PressBreak(keyboard);
            break;
    }
}

ScriptPlayer::ScriptPlayer(const KeyScript& script) : otherwise_(script.otherwiseTypeEnter) {
    for (const ScriptEvent& event : script.events) {
        if (event.moment == ScriptMoment::At) {
            timed_.push_back({std::chrono::nanoseconds(event.atNanoseconds), event.action});
            // Taken before the sort, so this is the first timed event in script order, not the
            // earliest in time.
            if (firstTimedLine_ == 0) firstTimedLine_ = event.line;
            continue;
        }
        // Events with the same key keep their script order. Fields that a moment does not use must
        // be 0 here, because KeyOf fills them with 0 and the lookup needs an exact match.
        byMoment_[{MomentCode(event.moment), event.number, event.row, event.pixel}].push_back(
            event.action);
        if (event.moment == ScriptMoment::Pixel) hasPixelMoments_ = true;
    }
    // TakeDue and NextTimed rely on ascending times; the stable sort keeps script order among
    // equal ones.
    std::stable_sort(timed_.begin(), timed_.end(),
                     [](const TimedAction& a, const TimedAction& b) { return a.at < b.at; });
}

ScriptPlayer::MomentKey ScriptPlayer::KeyOf(const platform::ProbePoint& point) {
    switch (point.moment) {
        case Moment::WaitForEnter:
            return {MomentCode(ScriptMoment::Wait), point.wait, 0, 0};
        case Moment::FrameStart:
            return {MomentCode(ScriptMoment::Frame), point.frame, 0, 0};
        case Moment::Pause:
            return {MomentCode(ScriptMoment::Pause), point.frame, 0, 0};
        case Moment::RowStart:
            return {MomentCode(ScriptMoment::Row), point.frame, point.row, 0};
        case Moment::PixelWritten:
            return {MomentCode(ScriptMoment::Pixel), point.frame, point.row, point.pixel};
        default:
            return {-1, 0, 0, 0};  // no script names the other moments
    }
}

void ScriptPlayer::AtMoment(platform::Machine& machine, const platform::ProbePoint& point,
                            std::chrono::nanoseconds now, bool timed) {
    // Emptying the queue first keeps the last moment's leftovers ahead of the new actions.
    while (FeedNext(machine)) {
    }
    // Written pixels are by far the most frequent moments, so the lookup is skipped when no event
    // names one.
    if (point.moment != Moment::PixelWritten || hasPixelMoments_) {
        const auto found = byMoment_.find(KeyOf(point));
        if (found != byMoment_.end()) {
            pending_.insert(pending_.end(), found->second.begin(), found->second.end());
        }
    }
    if (timed) TakeDue(now);
    const bool reading = point.moment == Moment::WaitForEnter || point.moment == Moment::Pause;
    if (reading) {
        // One action only: the rest stay in pending_ for later FeedNext calls, or for the next
        // AtMoment, which plays them first.
        FeedNext(machine);
        return;
    }
    while (FeedNext(machine)) {
    }
}

bool ScriptPlayer::FeedNext(platform::Machine& machine) {
    if (pending_.empty()) return false;
    const ScriptAction action = pending_.front();
    pending_.pop_front();
    PlayAction(machine, action);
    return true;
}

std::optional<std::chrono::nanoseconds> ScriptPlayer::NextTimed() const {
    if (nextTimed_ == timed_.size()) return std::nullopt;
    return timed_[nextTimed_].at;
}

void ScriptPlayer::TakeDue(std::chrono::nanoseconds now) {
    // The bound is inclusive: with times 10, 20, 20 and 30 and now at 20, three actions are queued
    // and nextTimed_ stops at 3.
    while (nextTimed_ < timed_.size() && timed_[nextTimed_].at <= now) {
        pending_.push_back(timed_[nextTimed_].action);
        ++nextTimed_;
    }
}
