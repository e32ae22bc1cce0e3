// The window run: the program on its own thread, as on the PC's CPU; this (main) thread owns
// SDL and plays the monitor and the keyboard. They meet only in the machine's frame buffer, DAC
// and keyboard, which are made for two threads.
#include "app/window/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/headless/screen_capture.h"
#include "app/window/scan_map.h"
#include "app/window/window_icon.h"
#include "app/window/window_view.h"
#include "platform/exit_codes.h"
#include "platform/machine.h"

using platform::Machine;
using platform::Moment;
using platform::ProbePoint;
using SteadyClock = std::chrono::steady_clock;

namespace {

// Drivers that put a window on a screen someone sees; SDL would otherwise fall back to its
// invisible offscreen driver.
constexpr const char* DisplayDrivers[] = {"x11", "wayland"};

constexpr double DefaultRefreshHz = 60;
// Checks a little faster than the display refreshes, so a vsync'ed present sets the pace.
constexpr double CheckPeriodOfRefresh = 0.95;
// A screen unchanged this long is a program at a wait: look rarely, so the process sleeps.
// Keys wake the presenter at once, and only keys end a wait.
constexpr auto IdleAfter = std::chrono::milliseconds(500);
constexpr auto IdleCheckPeriod = std::chrono::milliseconds(250);

// Time spent rendering: from each frame start to its wait for Enter, without the pause while
// Enter is held. Written by the probe on the program's thread, read after it has ended.
struct RenderTiming {
    SteadyClock::time_point since;
    bool running = false;
    SteadyClock::duration total{};
    int frames = 0;
    bool statisticsShown = false;
};

void Stop(RenderTiming& timing, SteadyClock::time_point now) {
    if (!timing.running) return;
    timing.total += now - timing.since;
    timing.running = false;
}

void OnMoment(void* context, Machine&, const ProbePoint& point) {
    RenderTiming& timing = *static_cast<RenderTiming*>(context);
    const SteadyClock::time_point now = SteadyClock::now();
    switch (point.moment) {
        case Moment::FrameStart:
            timing.since = now;
            timing.running = true;
            ++timing.frames;
            break;
        case Moment::Pause:
        case Moment::WaitForEnter:
            Stop(timing, now);
            break;
        case Moment::FramePrepared:
            // After a pause the clock runs again from here.
            if (!timing.running) {
                timing.since = now;
                timing.running = true;
            }
            break;
        case Moment::Statistics:
            timing.statisticsShown = true;
            break;
        default:
            break;
    }
}

void ReportRenderTime(Machine& machine, const RenderTiming& timing) {
    const double seconds = std::chrono::duration<double>(timing.total).count();
    char line[96];
    std::snprintf(line, sizeof line, "Rendering took %.3f s (%d frames, waits for Enter excluded)",
                  seconds, timing.frames);
    std::ostream& out = machine.console.out != nullptr ? *machine.console.out : std::cout;
    out << line << '\n';
    out.flush();
}

// Starts SDL's video on a real display. Returns an empty text, or why it failed.
std::string OpenVideo() {
    if (const char* chosen = std::getenv("SDL_VIDEODRIVER"); chosen != nullptr && *chosen) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return {};
        return std::string(chosen) + ": " + SDL_GetError();
    }
    std::string why;
    for (const char* name : DisplayDrivers) {
        // Without either variable there is no Wayland socket to find, and the library would
        // say so on standard error.
        if (std::strcmp(name, "wayland") == 0 && std::getenv("WAYLAND_DISPLAY") == nullptr &&
            std::getenv("XDG_RUNTIME_DIR") == nullptr) {
            continue;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, name);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return {};
        if (!why.empty()) why += "; ";
        why += std::string(name) + ": " + SDL_GetError();
    }
    return why;
}

struct Presenter {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    Screen shown;        // what the texture holds
    Screen snapshot;     // the latest copy of the machine's screen
    bool valid = false;  // `shown` has been filled
    uint32_t argb[platform::VisibleBytes];
};

void Close(Presenter& presenter) {
    if (presenter.texture != nullptr) SDL_DestroyTexture(presenter.texture);
    if (presenter.renderer != nullptr) SDL_DestroyRenderer(presenter.renderer);
    if (presenter.window != nullptr) SDL_DestroyWindow(presenter.window);
    presenter.texture = nullptr;
    presenter.renderer = nullptr;
    presenter.window = nullptr;
}

// The crown as the window's icon; a window manager that shows none loses nothing.
void SetIcon(SDL_Window* window) {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(WindowIcon), WindowIconSize, WindowIconSize, 32,
        WindowIconSize * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

std::string OpenWindow(Presenter& presenter, const WindowOptions& options) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest neighbour: sharp pixels
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The window starts inside the usable desktop, where the display tells its size.
    int scale = options.scale > 0 ? options.scale : DefaultScale;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        scale = StartingScale(options.scale, usable.w, usable.h);
        if (options.scale > scale && !options.fullscreen) {
            std::cerr << "crown: --scale " << options.scale << " does not fit the desktop ("
                      << usable.w << " x " << usable.h << " usable); using --scale " << scale
                      << "\n";
        }
    }
    presenter.window = SDL_CreateWindow("crown", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        PictureWidth * scale, PictureHeight * scale, flags);
    if (presenter.window == nullptr) return std::string("no window: ") + SDL_GetError();
    SetIcon(presenter.window);
    presenter.renderer = SDL_CreateRenderer(presenter.window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (presenter.renderer == nullptr) {
        presenter.renderer = SDL_CreateRenderer(presenter.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (presenter.renderer == nullptr) return std::string("no renderer: ") + SDL_GetError();
    presenter.texture =
        SDL_CreateTexture(presenter.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                          platform::ScreenWidth, platform::ScreenHeight);
    if (presenter.texture == nullptr) return std::string("no texture: ") + SDL_GetError();
    return {};
}

// Copies the machine's screen and shows it if it changed (or `force`, after an expose or a
// resize). Returns whether it changed.
bool Refresh(Presenter& presenter, const Machine& machine, bool force) {
    CaptureScreen(machine, presenter.snapshot);
    const bool changed =
        !presenter.valid || std::memcmp(&presenter.snapshot, &presenter.shown, sizeof(Screen)) != 0;
    if (!changed && !force) return false;
    if (changed) {
        presenter.shown = presenter.snapshot;
        presenter.valid = true;
        ScreenToArgb(presenter.shown, presenter.argb);
        SDL_UpdateTexture(presenter.texture, nullptr, presenter.argb, platform::ScreenWidth * 4);
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(presenter.renderer, &width, &height);  // pixels, also on HiDPI
    const ViewRect view = FitPicture(width, height);
    const SDL_Rect target{view.x, view.y, view.width, view.height};
    SDL_SetRenderDrawColor(presenter.renderer, 0, 0, 0, 255);
    SDL_RenderClear(presenter.renderer);
    SDL_RenderCopy(presenter.renderer, presenter.texture, nullptr, &target);
    SDL_RenderPresent(presenter.renderer);
    return changed;
}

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

void ToggleFullscreen(SDL_Window* window) {
    const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

struct EventLoop {
    Machine& machine;
    Presenter& presenter;
    Uint32 programEnded;
    bool closed = false;
    bool programDone = false;
    bool redraw = true;
    bool wake = false;                       // a key or window event: look at the screen now
    bool swallowed[SDL_NUM_SCANCODES] = {};  // keys whose press the program never saw
};

void HandleKeyDown(EventLoop& loop, const SDL_KeyboardEvent& key) {
    const SDL_Scancode scancode = key.keysym.scancode;
    const KeyDecision decision =
        RouteKeyDown(scancode, ModifiersOf(key.keysym.mod), key.repeat != 0);
    switch (decision.route) {
        case KeyRoute::Press:
            platform::PressKey(loop.machine.keyboard, decision.code, decision.character);
            break;
        case KeyRoute::ToggleFullscreen:
            ToggleFullscreen(loop.presenter.window);
            loop.swallowed[scancode] = true;
            break;
        case KeyRoute::Break:
            platform::PressBreak(loop.machine.keyboard);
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
        default:
            break;
    }
}

// Runs until the window is closed or the program has ended; returns whether it was closed.
bool RunEventLoop(EventLoop& loop, const std::atomic<bool>& programDone) {
    SteadyClock::duration period = CheckPeriod(loop.presenter.window);
    SteadyClock::time_point nextCheck = SteadyClock::now();
    SteadyClock::time_point lastChange = nextCheck;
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
        if (loop.wake) {
            loop.wake = false;
            lastChange = now;
            if (loop.redraw) period = CheckPeriod(loop.presenter.window);
        } else if (now < nextCheck) {
            continue;
        }
        if (Refresh(loop.presenter, loop.machine, loop.redraw)) lastChange = now;
        loop.redraw = false;
        nextCheck = now + (now - lastChange >= IdleAfter ? IdleCheckPeriod : period);
    }
}

int RunWithoutDisplay(Machine& machine, ProgramEntry entry, void* context, const std::string& why) {
    machine.graphics.displayPresent = false;
    machine.keyboard.live = false;
    const int code = entry(machine, context);
    std::cerr << "crown: no display to open a window on (" << why
              << "); crown --headless runs without one\n";
    return code;
}

// SDL is shut down however the window run ends, an exception included.
struct SdlSession {
    SdlSession() = default;
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    ~SdlSession() { SDL_Quit(); }
};

// The program's thread: whatever ends the window run, the program is stopped and joined before
// the machine it runs on can go.
class ProgramThread {
  public:
    ProgramThread(Machine& machine, ProgramEntry entry, void* context, Uint32 endedEvent)
        : machine_(machine), thread_([this, entry, context, endedEvent] {
              try {
                  code_ = entry(machine_, context);
              } catch (...) {
                  failure_ = std::current_exception();
              }
              done_.store(true);
              SDL_Event ended{};
              ended.type = endedEvent;
              SDL_PushEvent(&ended);  // wakes the event loop
          }) {}
    ProgramThread(const ProgramThread&) = delete;
    ProgramThread& operator=(const ProgramThread&) = delete;
    ~ProgramThread() {
        if (thread_.joinable()) {
            platform::RequestStop(machine_.keyboard);
            thread_.join();
        }
    }

    const std::atomic<bool>& Done() const { return done_; }
    // Waits for the program to end (asking it to stop first when `stop`), and returns its exit
    // code; an exception that ended it is passed on.
    int Join(bool stop) {
        if (stop) platform::RequestStop(machine_.keyboard);
        thread_.join();
        if (failure_) std::rethrow_exception(failure_);
        return code_;
    }

  private:
    Machine& machine_;
    std::atomic<bool> done_{false};
    int code_ = platform::ExitOk;
    std::exception_ptr failure_;
    std::thread thread_;  // last: it starts once everything it uses exists
};

}  // namespace

int RunInWindow(Machine& machine, const WindowOptions& options, ProgramEntry entry, void* context) {
    if (SDL_Init(0) != 0) return RunWithoutDisplay(machine, entry, context, SDL_GetError());
    std::optional<SdlSession> sdl(std::in_place);
    const std::string why = OpenVideo();
    if (!why.empty()) {
        sdl.reset();
        return RunWithoutDisplay(machine, entry, context, why);
    }
    auto presenter = std::make_unique<Presenter>();
    if (const std::string failure = OpenWindow(*presenter, options); !failure.empty()) {
        Close(*presenter);
        sdl.reset();
        return RunWithoutDisplay(machine, entry, context, failure);
    }
    SDL_StopTextInput();  // characters come from the key map, not from an input method

    RenderTiming timing;
    machine.probe.callback = OnMoment;
    machine.probe.context = &timing;
    machine.keyboard.live = true;

    const Uint32 programEnded = SDL_RegisterEvents(1);
    EventLoop loop{machine, *presenter, programEnded};
    bool closed = false;
    int programCode = platform::ExitOk;
    {
        ProgramThread program(machine, entry, context, programEnded);
        try {
            closed = RunEventLoop(loop, program.Done());
        } catch (...) {
            Close(*presenter);
            throw;
        }
        // The window goes at once: the program has ended (its last Enter, Esc, Ctrl+Break), or
        // it was closed and the program stops at its next keyboard look.
        Close(*presenter);
        programCode = program.Join(closed);
    }

    const int code = closed ? platform::ExitOk : programCode;
    if (code == platform::ExitOk && timing.statisticsShown) ReportRenderTime(machine, timing);
    return code;
}
