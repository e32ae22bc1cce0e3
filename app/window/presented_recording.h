#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "app/headless/gif_file.h"

// The window's pictures as they were presented, each for as long as it stayed, as an animated
// GIF. The recorder writes no screen shown for less than 1/50 s (its time goes to the next), so
// the file has at most 50 frames a second.
class PresentedRecording {
  public:
    PresentedRecording();
    ~PresentedRecording();
    PresentedRecording(const PresentedRecording&) = delete;
    PresentedRecording& operator=(const PresentedRecording&) = delete;

    // The pictures at `scale`: by default 4:3, as the window shows them.
    bool Open(const std::string& path, std::string& error, PictureScale scale = MonitorScale);
    // A new picture on show from `when`. False, once, when writing has failed: the recording
    // then stops and its reason is in `error`.
    bool Presented(const Screen& screen, std::chrono::steady_clock::time_point when,
                   std::string& error);
    // The last picture, shown until `when`, and the file finished.
    bool Finish(std::chrono::steady_clock::time_point when, std::string& error);

  private:
    GifRecorder gif_;
    std::unique_ptr<Screen> shown_;
    bool haveShown_ = false;
    std::chrono::steady_clock::time_point since_;
};
