// The window run: the program on its own thread, as on the PC's CPU; this (main) thread owns
// SDL and plays the monitor and the keyboard. They meet only in the machine's frame buffer, DAC
// and keyboard, which are made for two threads.
#include "app/window/window_host.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/pacing/pace.h"
#include "app/window/event_loop.h"
#include "app/window/key_repeat.h"
#include "app/window/presenter.h"
#include "app/window/program_thread.h"
#include "app/window/program_watch.h"
#include "app/window/x11_wakeups.h"
#include "platform/exit_codes.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "renderer/driver.h"

using platform::Machine;
using platform::ProbePoint;
using SteadyClock = std::chrono::steady_clock;

namespace {

// Drivers that put a window on a screen someone sees; SDL would otherwise fall back to its
// invisible offscreen driver.
constexpr const char* DisplayDrivers[] = {"x11", "wayland"};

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

PictureScale PictureScaleOf(const RunOptions& run) {
    return run.rawScreen ? ScreenScale : MonitorScale;
}

// SDL is shut down however the window run ends, an exception included.
struct SdlSession {
    SdlSession() = default;
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    ~SdlSession() { SDL_Quit(); }
};

}  // namespace

int RunInWindow(Machine& machine, Program& program, RowCaster& caster, const RunOptions& run,
                const WindowOptions& options) {
    if (SDL_Init(0) != 0) return RunWithoutDisplay(machine, program, caster, SDL_GetError());
    std::optional<SdlSession> sdl(std::in_place);
    if (std::getenv("DISPLAY") != nullptr) ForgiveLateWakeUps();
    // The desktop entry's class (X11) and application id (Wayland), unless one is asked for.
    setenv("SDL_VIDEO_X11_WMCLASS", WindowClass, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", WindowClass, 0);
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
    if (!run.recordFile.empty()) {
        presenter->recording = std::make_unique<PresentedRecording>();
        std::string error;
        if (!presenter->recording->Open(run.recordFile, error, PictureScaleOf(run))) {
            std::cerr << "crown: " << error << "\n";
            Close(*presenter);
            return platform::ExitOutput;
        }
    }

    ProgramWatch watch;
    // Someone watches the window: without --pace it shows the run as a period PC drew it.
    if (const std::optional<Pace> pace = ChoosePace(run.pace, true)) {
        watch.pacer = std::make_unique<RealTimePacer>(program, *pace, machine);
    }

    const Uint32 programEnded = SDL_RegisterEvents(1);
    EventLoop loop{machine,        *presenter, watch.touched, options.shotsDir, PictureScaleOf(run),
                   run.recordFile, watch.step, programEnded};
    UpdateTitle(loop, SteadyClock::now());
    if (isatty(STDERR_FILENO)) {
        std::cerr << "crown: Enter starts and goes on; Esc ends a frame; F12 saves a screenshot; "
                     "Alt+Enter fullscreen\n";
    }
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
