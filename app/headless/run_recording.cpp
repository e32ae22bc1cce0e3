/*
 * Turns modelled time into timed pictures of a GIF: ShowUntil adds the ticks that have come due,
 * ShowWait a held screen after them, and Finish one last held screen before closing. They share
 * one screen buffer, overwritten at each capture.
 */
#include "app/headless/run_recording.h"

#include "platform/machine.h"

namespace {

constexpr std::chrono::nanoseconds Tick(1'000'000'000 / RecordedFramesPerSecond);

}  // namespace

RunRecording::RunRecording() : screen_(std::make_unique<Screen>()), nextTick_(Tick) {}

RunRecording::~RunRecording() = default;

bool RunRecording::Open(const std::string& path, std::string& error, PictureScale scale) {
    return gif_.Open(path, error, scale);
}

bool RunRecording::ShowUntil(const platform::Machine& machine, std::chrono::nanoseconds now,
                             std::string& error) {
    if (now < nextTick_) return true;
    // All ticks due become one longer picture. With the next tick at 40 ms and `now` at 130 ms, 90
    // / 40 + 1 gives 3 ticks: the picture lasts 120 ms and the next tick is at 160 ms.
    const int64_t ticks = (now - nextTick_) / Tick + 1;
    nextTick_ += ticks * Tick;
    CaptureScreen(machine, *screen_);
    return gif_.AddFrame(
        *screen_, std::chrono::duration_cast<std::chrono::microseconds>(ticks * Tick), error);
}

bool RunRecording::ShowWait(const platform::Machine& machine, std::chrono::nanoseconds now,
                            std::string& error) {
    if (!ShowUntil(machine, now, error)) return false;
    CaptureScreen(machine, *screen_);
    return gif_.AddFrame(*screen_, RecordedWait, error);
}

bool RunRecording::Finish(const platform::Machine& machine, std::chrono::nanoseconds now,
                          std::string& error) {
    // Without an open recording no final screen is added, and the recorder alone decides the
    // result.
    if (!gif_.IsOpen()) return gif_.Finish(error);
    if (!ShowWait(machine, now, error)) return false;
    return gif_.Finish(error);
}
