#include "app/window/event_loop.h"

#include <chrono>
#include <filesystem>
#include <iostream>

#include "app/window/scan_map.h"
#include "app/window/screenshot.h"
#include "app/window/window_title.h"
#include "platform/keyboard.h"
#include "platform/machine.h"

using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr double DefaultRefreshHz = 60;
// Looks a little faster than the display refreshes, so no refresh goes without its picture.
constexpr double CheckPeriodOfRefresh = 0.95;
// A screen unchanged this long is a program at a wait: look rarely, so the process sleeps.
// Keys wake the presenter at once, and only keys end a wait.
constexpr auto IdleAfter = std::chrono::milliseconds(500);
constexpr auto IdleCheckPeriod = std::chrono::milliseconds(250);
// Between looks at the rows the program reports, the whole screen is looked at this often, for
// the elapsed-time box and anything else drawn beside them.
constexpr auto WholeLookPeriod = std::chrono::milliseconds(200);
// How long the title tells what F12 did.
constexpr auto NoticeTime = std::chrono::seconds(4);

SteadyClock::duration CheckPeriod(SDL_Window* window) {
    SDL_DisplayMode mode{};
    double hz = DefaultRefreshHz;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        hz = mode.refresh_rate;
    }
    return std::chrono::duration_cast<SteadyClock::duration>(
        std::chrono::duration<double>(CheckPeriodOfRefresh / hz));
}

KeyModifiers ModifiersOf(Uint16 mod) {
    KeyModifiers modifiers;
    modifiers.shift = (mod & KMOD_SHIFT) != 0;
    modifiers.ctrl = (mod & KMOD_CTRL) != 0;
    modifiers.alt = (mod & KMOD_ALT) != 0;
    modifiers.capsLock = (mod & KMOD_CAPS) != 0;
    modifiers.numLock = (mod & KMOD_NUM) != 0;
    return modifiers;
}

// The window's size before fullscreen is kept and asked for again after it: without a window
// manager the window never changes, but SDL took it for the desktop's size and would go on
// drawing a picture that size into it, cropped.
void ToggleFullscreen(SDL_Window* window, SDL_Point& windowed) {
    const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!fullscreen) SDL_GetWindowSize(window, &windowed.x, &windowed.y);
    SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (fullscreen && windowed.x > 0 && windowed.y > 0) {
        SDL_SetWindowSize(window, windowed.x, windowed.y);
    }
}

void HandleKeyUp(EventLoop& loop, const SDL_KeyboardEvent& key);

void HandleKeyDown(EventLoop& loop, const SDL_KeyboardEvent& key) {
    const SDL_Scancode scancode = key.keysym.scancode;
    // A new press that SDL took for the key's repeat: the release it held back comes first.
    const bool newPress = HeldBackRelease(loop.repeats, key);
    if (newPress) HandleKeyUp(loop, key);
    const KeyDecision decision =
        RouteKeyDown(scancode, ModifiersOf(key.keysym.mod), key.repeat != 0 && !newPress);
    switch (decision.route) {
        case KeyRoute::Press:
            platform::PressKey(loop.machine.keyboard, decision.code, decision.character);
            break;
        case KeyRoute::ToggleFullscreen:
            ToggleFullscreen(loop.presenter.window, loop.windowed);
            loop.swallowed[scancode] = true;
            break;
        case KeyRoute::Break:
            platform::PressBreak(loop.machine.keyboard);
            break;
        case KeyRoute::Screenshot:
            // The picture as it is now, shown first, so the file is what the window shows.
            Refresh(loop.presenter, loop.machine, false);  // the whole screen
            {
                const std::string line =
                    SaveScreenshot(loop.presenter.shown, loop.shotsDir, loop.shotScale);
                std::cerr << line << "\n";
                loop.notice = ScreenshotNotice(line);
                loop.noticeUntil = SteadyClock::now() + NoticeTime;
            }
            loop.swallowed[scancode] = true;
            break;
        case KeyRoute::Ignore:
            break;
    }
    loop.wake = true;
}

void HandleKeyUp(EventLoop& loop, const SDL_KeyboardEvent& key) {
    const SDL_Scancode scancode = key.keysym.scancode;
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return;
    if (loop.swallowed[scancode]) {
        loop.swallowed[scancode] = false;
        return;
    }
    const uint8_t code = MakeCode(scancode);
    if (code != 0) platform::ReleaseKey(loop.machine.keyboard, code);
    loop.wake = true;
}

void Handle(EventLoop& loop, const SDL_Event& event) {
    if (event.type == loop.programEnded) {
        loop.programDone = true;
        return;
    }
    switch (event.type) {
        case SDL_QUIT:
            loop.closed = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    loop.closed = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    loop.redraw = true;
                    loop.wake = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.scancode >= 0 && event.key.keysym.scancode < SDL_NUM_SCANCODES) {
                HandleKeyDown(loop, event.key);
            }
            break;
        case SDL_KEYUP:
            HandleKeyUp(loop, event.key);
            break;
        case SDL_SYSWMEVENT:
            SeeSystemEvent(loop.repeats, event.syswm);
            break;
        default:
            break;
    }
}

}  // namespace

void UpdateTitle(EventLoop& loop, SteadyClock::time_point now) {
    if (!loop.notice.empty() && now >= loop.noticeUntil) loop.notice.clear();
    const std::string recording = std::filesystem::path(loop.recordFile).filename();
    std::string title = WindowTitle(Unpacked(loop.step.load()), loop.notice, recording);
    if (title == loop.title) return;
    loop.title = std::move(title);
    SDL_SetWindowTitle(loop.presenter.window, loop.title.c_str());
}

bool RunEventLoop(EventLoop& loop, const std::atomic<bool>& programDone) {
    SteadyClock::duration period = CheckPeriod(loop.presenter.window);
    SteadyClock::time_point nextCheck = SteadyClock::now();
    SteadyClock::time_point lastChange = nextCheck;
    SteadyClock::time_point lastWholeLook = nextCheck;
    for (;;) {
        SteadyClock::time_point now = SteadyClock::now();
        int timeoutMs = 0;
        if (nextCheck > now) {
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextCheck - now);
            timeoutMs = static_cast<int>(wait.count());
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, timeoutMs) != 0) {
            Handle(loop, event);
            while (SDL_PollEvent(&event) != 0) Handle(loop, event);
        }
        if (loop.closed) return true;
        if (loop.programDone || programDone.load()) return false;
        now = SteadyClock::now();
        UpdateTitle(loop, now);
        if (loop.wake) {
            loop.wake = false;
            lastChange = now;
            if (loop.redraw) period = CheckPeriod(loop.presenter.window);
        } else if (now < nextCheck) {
            continue;
        }
        TouchedRows::Touched touched = loop.touched.Take();
        if (now - lastWholeLook >= WholeLookPeriod) touched.whole = true;
        if (touched.whole || loop.redraw) lastWholeLook = now;
        if (Refresh(loop.presenter, loop.machine, loop.redraw, touched)) lastChange = now;
        loop.redraw = false;
        nextCheck = now + (now - lastChange >= IdleAfter ? IdleCheckPeriod : period);
    }
}
