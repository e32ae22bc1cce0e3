#pragma once

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "app/headless/picture_scale.h"
#include "app/window/key_repeat.h"
#include "app/window/presenter.h"
#include "app/window/touched_rows.h"

namespace platform {
struct Machine;
}

// The main thread's loop: the window's events (keys to the machine's keyboard, Alt+Enter, F12,
// exposes and resizes) and the looks at the program's screen, at the display's refresh while it
// changes and rarely while it does not, so a program at a wait leaves the process asleep.
struct EventLoop {
    platform::Machine& machine;
    Presenter& presenter;
    TouchedRows& touched;
    const std::string& shotsDir;
    PictureScale shotScale;
    const std::string& recordFile;
    const std::atomic<uint32_t>& step;  // the program's, for the title (window_title.h)
    Uint32 programEnded;
    std::string title = {};   // the window's title now
    std::string notice = {};  // said in the title instead of the program's step, until noticeUntil
    std::chrono::steady_clock::time_point noticeUntil = {};
    SDL_Point windowed = {};  // the window's size before fullscreen
    bool closed = false;
    bool programDone = false;
    bool redraw = true;
    bool wake = false;                       // a key or window event: look at the screen now
    bool swallowed[SDL_NUM_SCANCODES] = {};  // keys whose press the program never saw
    KeyRepeats repeats = {};
};

// Sets the window's title for the program's step now, or the notice while it lasts.
void UpdateTitle(EventLoop& loop, std::chrono::steady_clock::time_point now);

// Runs until the window is closed or the program has ended; returns whether it was closed.
bool RunEventLoop(EventLoop& loop, const std::atomic<bool>& programDone);
