#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "app/headless/gif_file.h"

namespace platform {
struct Machine;
}

// A headless run recorded as it would have been seen: the screen every 1/25 s of modelled time,
// and at every wait for Enter the screen shown for one second (a person's look at it), ending
// with the final screen, also for one second.
class RunRecording {
  public:
    RunRecording();
    ~RunRecording();
    RunRecording(const RunRecording&) = delete;
    RunRecording& operator=(const RunRecording&) = delete;

    // False with the reason when the file cannot be written.
    bool Open(const std::string& path, std::string& error, PictureScale scale);
    // The screen as it is now, for every 1/25 s of modelled time up to `now`.
    bool ShowUntil(const platform::Machine& machine, std::chrono::nanoseconds now,
                   std::string& error);
    // The screen at a wait, after the ticks up to `now`.
    bool ShowWait(const platform::Machine& machine, std::chrono::nanoseconds now,
                  std::string& error);
    // The final screen, then the file finished. A recording that goes unfinished is still
    // finished by its recorder, without the final screen.
    bool Finish(const platform::Machine& machine, std::chrono::nanoseconds now, std::string& error);
    // Lets go of the recording: an earlier file of its name stays.
    void Abandon() { gif_.Abandon(); }

  private:
    GifRecorder gif_;
    std::unique_ptr<Screen> screen_;
    std::chrono::nanoseconds nextTick_;
};

// Frames a second of a headless recording, and how long a wait is shown.
constexpr int RecordedFramesPerSecond = 25;
constexpr std::chrono::seconds RecordedWait(1);
