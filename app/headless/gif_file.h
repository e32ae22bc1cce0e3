#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "app/headless/picture_scale.h"
#include "app/headless/screen_capture.h"

// A recording of the screen as a looping animated GIF, written frame by frame as the screens
// come so that a long run needs no more memory than a short one.
//
// Each screen is given with the time it stays shown. The file holds only what changed: a frame
// is the bounding box of the pixels that differ from the picture before it (the whole screen when
// the DAC changed), a screen equal to the one before only lengthens that frame, and a DAC that
// differs from the first screen's travels as the frame's own colour table. Delays are whole
// hundredths of a second, rounded from the running total so that their sum stays within half a
// hundredth of the time shown. A screen shown for less than the shortest delay players honour
// is not written: its time goes to the next screen. The last screen is always written, with
// time taken from the frame before it when it was that short.
//
// The file is written whole or not at all (see output_file.h) and put in place when finished. A
// recorder destroyed before Finish finishes the file itself, so a run that stops early still
// leaves a playable recording of what was shown (a failure there is kept in Error()).
class GifRecorder {
  public:
    GifRecorder();
    ~GifRecorder();
    GifRecorder(const GifRecorder&) = delete;
    GifRecorder& operator=(const GifRecorder&) = delete;

    // Starts the file, for screens shown at `scale`. False, with a message naming the path and
    // the system's reason, when it cannot be written, so a run can be refused before it starts.
    bool Open(const std::string& path, std::string& error, PictureScale scale = ScreenScale);
    // Adds a screen that stays shown for `shown`. False once writing has failed (disk full); the
    // recorder then writes nothing more and leaves no file.
    bool AddFrame(const Screen& screen, std::chrono::microseconds shown, std::string& error);
    // Writes the last frame and the trailer and renames the file into place. A recording without
    // any screen holds one black one. Does nothing on a recorder that is not open.
    bool Finish(std::string& error);
    // Lets go of the recording without putting it in place: an earlier file of the name stays.
    void Abandon();

    bool IsOpen() const;
    // The first failure, empty while there was none.
    const std::string& Error() const;

    struct State;

  private:
    std::unique_ptr<State> state_;
};

// The longest delay a frame can carry and the shortest one players honour (they show anything
// shorter for a tenth of a second), both in hundredths of a second.
constexpr int GifLongestDelay = 65535;
constexpr int GifShortestDelay = 2;
