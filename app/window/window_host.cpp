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
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "app/headless/screen_capture.h"
#include "app/pacing/pace.h"
#include "app/pacing/real_time_pacer.h"
#include "app/pacing/work_meter.h"
#include "app/window/key_repeat.h"
#include "app/window/presented_recording.h"
#include "app/window/scan_map.h"
#include "app/window/screenshot.h"
#include "app/window/touched_rows.h"
#include "app/window/window_icon.h"
#include "app/window/window_view.h"
#include "app/window/x11_wakeups.h"
#include "platform/exit_codes.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "renderer/driver.h"

using platform::Machine;
using platform::Moment;
using platform::ProbePoint;
using SteadyClock = std::chrono::steady_clock;

namespace {

// Drivers that put a window on a screen someone sees; SDL would otherwise fall back to its
// invisible offscreen driver.
constexpr const char* DisplayDrivers[] = {"x11", "wayland"};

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

// The window's host on the program's thread: the rows it touches noted for the monitor, held to
// the pace if one is asked for, and timed. Keys are live: the event loop types them.
struct ProgramWatch final : platform::Host {
    RenderTiming timing;
    std::unique_ptr<WorkMeter> meter;
    std::unique_ptr<RealTimePacer> pacer;
    TouchedRows touched;

    platform::HostTraits Traits() const override {
        platform::HostTraits traits;
        traits.liveKeys = true;
        traits.pixelMoments = meter != nullptr;
        return traits;
    }
    void AtMoment(Machine& machine, const ProbePoint& point) override;
};

void ProgramWatch::AtMoment(Machine&, const ProbePoint& point) {
    ProgramWatch& watch = *this;
    watch.touched.See(point);  // before the program is held back: what it drew is on show then
    if (watch.meter) {
        const int64_t before = watch.meter->Work();
        watch.pacer->Follow(point, before, watch.meter->See(point));
    }
    RenderTiming& timing = watch.timing;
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

void Close(Presenter& presenter) {
    if (presenter.canvas != nullptr) SDL_FreeSurface(presenter.canvas);
    if (presenter.window != nullptr) SDL_DestroyWindow(presenter.window);
    presenter.canvas = nullptr;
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
    // The window system's own shared-memory images, not a texture through OpenGL: without a
    // graphics card that would rasterise the whole window in software at every picture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    if (SDL_GetWindowSurface(presenter.window) == nullptr) {
        return std::string("no window surface: ") + SDL_GetError();
    }
    return {};
}

// The bands of rows among first..last in which the snapshot differs from what is shown.
struct Bands {
    int count = 0;
    int first[platform::ScreenHeight];
    int last[platform::ScreenHeight];
};

void FindChangedBands(const Screen& now, const Screen& shown, int from, int to, Bands& bands) {
    constexpr int Width = platform::ScreenWidth;
    auto differs = [&](int row) {
        return std::memcmp(now.pixels + row * Width, shown.pixels + row * Width, Width) != 0;
    };
    bands.count = 0;
    for (int row = from; row <= to; ++row) {
        if (!differs(row)) continue;
        bands.first[bands.count] = row;
        while (row + 1 <= to && differs(row + 1)) ++row;
        bands.last[bands.count++] = row;
    }
}

// The picture is drawn straight into the window's surface when it holds 32-bit pixels with red,
// green and blue where ARGB has them (as X11 and Wayland give), else into a canvas copied over.
bool DrawsDirectly(const SDL_Surface& surface) {
    return surface.format->format == SDL_PIXELFORMAT_ARGB8888 ||
           surface.format->format == SDL_PIXELFORMAT_RGB888;
}

// Puts the snapshot on the window: the whole picture, or only the bands of rows given.
void Show(Presenter& presenter, bool whole, Bands bands) {
    SDL_Surface* surface = SDL_GetWindowSurface(presenter.window);  // anew after a resize
    if (surface == nullptr) return;
    SDL_Surface* target = surface;
    if (!DrawsDirectly(*surface)) {
        if (presenter.canvas == nullptr || presenter.canvas->w != surface->w ||
            presenter.canvas->h != surface->h) {
            if (presenter.canvas != nullptr) SDL_FreeSurface(presenter.canvas);
            presenter.canvas = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32,
                                                              SDL_PIXELFORMAT_ARGB8888);
            if (presenter.canvas == nullptr) return;
        }
        target = presenter.canvas;
    }
    if (surface->w != presenter.width || surface->h != presenter.height) {
        presenter.width = surface->w;
        presenter.height = surface->h;
        whole = true;
    }
    const ViewRect view = FitPicture(surface->w, surface->h);
    if (view.width <= 0 || view.height <= 0) return;
    if (whole) {
        bands.count = 1;
        bands.first[0] = 0;
        bands.last[0] = platform::ScreenHeight - 1;
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    }
    if (bands.count == 0) return;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    SDL_Rect rects[platform::ScreenHeight];
    for (int i = 0; i < bands.count; ++i) {
        DrawPictureRows(presenter.snapshot, view, bands.first[i], bands.last[i],
                        static_cast<uint32_t*>(target->pixels), target->pitch / 4);
        const int top = WindowRowsOf(view, bands.first[i]).first;
        rects[i] = {view.x, top, view.width, WindowRowsOf(view, bands.last[i]).end - top};
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (target != surface) {
        for (int i = 0; i < bands.count; ++i) {
            SDL_Rect band = whole ? SDL_Rect{0, 0, surface->w, surface->h} : rects[i];
            SDL_Rect to = band;
            SDL_BlitSurface(target, &band, surface, &to);
        }
    }
    if (whole) {
        SDL_UpdateWindowSurface(presenter.window);
    } else {
        SDL_UpdateWindowSurfaceRects(presenter.window, rects, bands.count);
    }
}

// Copies screen rows first..last and the DAC into the snapshot, which holds what is shown.
void CaptureRows(Presenter& presenter, const Machine& machine, int first, int last) {
    for (int offset = first * platform::ScreenWidth; offset < (last + 1) * platform::ScreenWidth;
         ++offset) {
        presenter.snapshot.pixels[offset] = machine.frameBuffer.Get(static_cast<uint16_t>(offset));
    }
    for (int i = 0; i < platform::PaletteSize; ++i) {
        presenter.snapshot.palette[i] =
            platform::ReadDacEntry(machine.dac, static_cast<uint8_t>(i));
    }
}

// Copies the machine's screen, the whole of it or only the rows in `touched`, and shows it if it
// changed (or `force`, after an expose or a resize). Returns whether it changed.
bool Refresh(Presenter& presenter, const Machine& machine, bool force,
             TouchedRows::Touched touched = {true, 0, platform::ScreenHeight - 1}) {
    int from = 0;
    int to = platform::ScreenHeight - 1;
    if (touched.whole || force || !presenter.valid) {
        CaptureScreen(machine, presenter.snapshot);
    } else if (touched.first <= touched.last) {
        CaptureRows(presenter, machine, touched.first, touched.last);
        from = touched.first;
        to = touched.last;
    } else {
        return false;
    }
    Screen& shown = presenter.shown;
    const Screen& now = presenter.snapshot;
    const bool palette =
        !presenter.valid || std::memcmp(now.palette, shown.palette, sizeof now.palette) != 0;
    Bands bands;
    FindChangedBands(now, shown, from, to, bands);
    const bool changed = palette || bands.count > 0;
    if (!changed && !force) return false;
    Show(presenter, force || palette, bands);
    if (!changed) return false;
    // What is shown is the snapshot again: it only differed in the rows just looked at.
    std::memcpy(shown.palette, now.palette, sizeof now.palette);
    std::memcpy(shown.pixels + from * platform::ScreenWidth,
                now.pixels + from * platform::ScreenWidth,
                static_cast<size_t>(to - from + 1) * platform::ScreenWidth);
    presenter.valid = true;
    std::string error;
    if (presenter.recording && !presenter.recording->Presented(shown, SteadyClock::now(), error)) {
        std::cerr << "crown: " << error << "\n";
        presenter.recordingFailed = true;
    }
    return true;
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
    TouchedRows& touched;
    const std::string& shotsDir;
    Uint32 programEnded;
    bool closed = false;
    bool programDone = false;
    bool redraw = true;
    bool wake = false;                       // a key or window event: look at the screen now
    bool swallowed[SDL_NUM_SCANCODES] = {};  // keys whose press the program never saw
    KeyRepeats repeats = {};
};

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
            ToggleFullscreen(loop.presenter.window);
            loop.swallowed[scancode] = true;
            break;
        case KeyRoute::Break:
            platform::PressBreak(loop.machine.keyboard);
            break;
        case KeyRoute::Screenshot:
            // The picture as it is now, shown first, so the file is what the window shows.
            Refresh(loop.presenter, loop.machine, false);  // the whole screen
            std::cerr << SaveScreenshot(loop.presenter.shown, loop.shotsDir) << "\n";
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

// Runs until the window is closed or the program has ended; returns whether it was closed.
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

// No screen to show, and no keys: the program finds no graphics card and ends.
struct NoDisplay final : platform::Host {
    platform::HostTraits Traits() const override {
        platform::HostTraits traits;
        traits.display = false;
        return traits;
    }
    void AtMoment(Machine&, const ProbePoint&) override {}
};

int RunWithoutDisplay(Machine& machine, Program& program, RowCaster& caster,
                      const std::string& why) {
    NoDisplay host;
    int code = platform::ExitOk;
    {
        const platform::AttachedHost attached(machine, host);
        code = RunProgram(machine, program, caster);
    }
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
    ProgramThread(Machine& machine, Program& program, RowCaster& caster, Uint32 endedEvent)
        : machine_(machine), thread_([this, &program, &caster, endedEvent] {
              try {
                  code_ = RunProgram(machine_, program, caster);
              } catch (...) {
                  failure_ = std::current_exception();
              }
              done_.store(true);
              // Wakes the event loop, unless its window has gone: SDL's wake-up is an event sent
              // to a window, and one that no longer exists is an X error that ends the process.
              std::lock_guard lock(wakeLock_);
              if (!windowGone_) {
                  SDL_Event ended{};
                  ended.type = endedEvent;
                  SDL_PushEvent(&ended);
              }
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
    // Before the window is destroyed: the program's end no longer wakes the event loop.
    void StopWaking() {
        std::lock_guard lock(wakeLock_);
        windowGone_ = true;
    }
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
    std::mutex wakeLock_;
    bool windowGone_ = false;  // guarded by wakeLock_
    std::thread thread_;       // last: it starts once everything it uses exists
};

}  // namespace

int RunInWindow(Machine& machine, Program& program, RowCaster& caster,
                const WindowOptions& options) {
    if (SDL_Init(0) != 0) return RunWithoutDisplay(machine, program, caster, SDL_GetError());
    std::optional<SdlSession> sdl(std::in_place);
    if (std::getenv("DISPLAY") != nullptr) ForgiveLateWakeUps();
    const std::string why = OpenVideo();
    if (!why.empty()) {
        sdl.reset();
        return RunWithoutDisplay(machine, program, caster, why);
    }
    auto presenter = std::make_unique<Presenter>();
    if (const std::string failure = OpenWindow(*presenter, options); !failure.empty()) {
        Close(*presenter);
        sdl.reset();
        return RunWithoutDisplay(machine, program, caster, failure);
    }
    SDL_StopTextInput();  // characters come from the key map, not from an input method
    WatchServerKeys();
    if (!options.recordFile.empty()) {
        presenter->recording = std::make_unique<PresentedRecording>();
        std::string error;
        if (!presenter->recording->Open(options.recordFile, error)) {
            std::cerr << "crown: " << error << "\n";
            Close(*presenter);
            return platform::ExitOutput;
        }
    }

    ProgramWatch watch;
    if (options.pace > 0) {
        watch.meter = std::make_unique<WorkMeter>(program);
        watch.pacer = std::make_unique<RealTimePacer>(PaceOfFigure(options.pace), machine);
    }

    const Uint32 programEnded = SDL_RegisterEvents(1);
    EventLoop loop{machine, *presenter, watch.touched, options.shotsDir, programEnded};
    bool closed = false;
    int programCode = platform::ExitOk;
    {
        const platform::AttachedHost attached(machine, watch);
        ProgramThread thread(machine, program, caster, programEnded);
        try {
            closed = RunEventLoop(loop, thread.Done());
        } catch (...) {
            thread.StopWaking();
            Close(*presenter);
            throw;
        }
        // The window goes at once: the program has ended (its last Enter, Esc, Ctrl+Break), or
        // it was closed and the program stops at its next keyboard look.
        thread.StopWaking();
        Close(*presenter);
        programCode = thread.Join(closed);
    }

    int code = closed ? platform::ExitOk : programCode;
    if (presenter->recording) {
        std::string error;
        if (!presenter->recording->Finish(SteadyClock::now(), error) &&
            !presenter->recordingFailed) {
            std::cerr << "crown: " << error << "\n";
            presenter->recordingFailed = true;
        }
        if (presenter->recordingFailed && code == platform::ExitOk) code = platform::ExitOutput;
    }
    if (code == platform::ExitOk && watch.timing.statisticsShown) {
        ReportRenderTime(machine, watch.timing);
    }
    return code;
}
