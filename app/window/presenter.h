#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "app/headless/screen_capture.h"
#include "app/window/presented_recording.h"
#include "app/window/touched_rows.h"
#include "platform/screen_geometry.h"

namespace platform {
struct Machine;
}
struct WindowOptions;

// The monitor: the window's picture is drawn by the processor into the window's surface (or a
// canvas of its size) and handed to the window system a band of changed rows at a time, so a
// picture that changes by a row costs the copy of that row, not of the window, and no graphics
// card is needed for it.
struct Presenter {
    SDL_Window* window = nullptr;
    SDL_Surface* canvas = nullptr;  // the window's picture, when it cannot be drawn directly
    int width = 0;                  // the window surface's size at the last picture
    int height = 0;
    Screen shown;        // what the window shows
    Screen snapshot;     // the latest copy of the machine's screen
    bool valid = false;  // `shown` has been filled
    std::unique_ptr<PresentedRecording> recording;
    bool recordingFailed = false;
};

// Opens the window at the scale and in the mode asked for, inside the usable desktop. Returns an
// empty text, or why it could not.
std::string OpenWindow(Presenter& presenter, const WindowOptions& options);
// Closes the window; the presenter can be closed again.
void Close(Presenter& presenter);
// Copies the machine's screen, the whole of it or only the rows in `touched`, and shows it if it
// changed (or `force`, after an expose or a resize). Returns whether it changed. A recording is
// given every changed picture; one that fails says why on standard error.
bool Refresh(Presenter& presenter, const platform::Machine& machine, bool force,
             TouchedRows::Touched touched = {true, 0, platform::ScreenHeight - 1});
