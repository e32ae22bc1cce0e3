/*
 * Writes each picture one step late: how long it stayed is known only when the next one or the end
 * comes, so it waits in shown_ with its start in since_.
 */
#include "app/window/presented_recording.h"

using std::chrono::duration_cast;
using std::chrono::microseconds;

PresentedRecording::PresentedRecording() : shown_(std::make_unique<Screen>()) {}

PresentedRecording::~PresentedRecording() = default;

bool PresentedRecording::Open(const std::string& path, std::string& error, PictureScale scale) {
    return gif_.Open(path, error, scale);
}

bool PresentedRecording::Presented(const Screen& screen, std::chrono::steady_clock::time_point when,
                                   std::string& error) {
    if (!gif_.IsOpen()) return true;  // stopped by a failure already reported
    // The first picture has nothing before it and is only kept; with pictures at 0 and 40 ms, the
    // second call writes the first as 40000 microseconds.
    if (haveShown_ && !gif_.AddFrame(*shown_, duration_cast<microseconds>(when - since_), error)) {
        return false;
    }
    *shown_ = screen;
    haveShown_ = true;
    since_ = when;
    return true;
}

bool PresentedRecording::Finish(std::chrono::steady_clock::time_point when, std::string& error) {
    if (!gif_.IsOpen()) return gif_.Finish(error);
    if (haveShown_ && !gif_.AddFrame(*shown_, duration_cast<microseconds>(when - since_), error)) {
        return false;
    }
    return gif_.Finish(error);
}
