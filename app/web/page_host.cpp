#include "app/web/page_host.h"

#include <emscripten/emscripten.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "app/headless/cp437.h"
#include "app/headless/program_step.h"
#include "app/headless/render_timing.h"
#include "app/headless/screen_capture.h"
#include "app/pacing/pace.h"
#include "app/pacing/real_time_pacer.h"
#include "app/web/page_bridge.h"
#include "fast/fast_caster.h"
#include "platform/exit_codes.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "renderer/driver.h"
#include "renderer/literal_caster.h"

using platform::Machine;
using platform::Moment;
using platform::ProbePoint;
using SteadyClock = std::chrono::steady_clock;

namespace {

// Unheld by the pace (or at full speed), the program still gives the page its thread this
// often, so the picture moves on and keys arrive.
constexpr auto YieldPeriod = std::chrono::microseconds(1'000'000 / 60);
constexpr int HundredthsPerDay = 24 * 60 * 60 * 100;

double Seconds(SteadyClock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// The page's host: keys fed before a wait by handing the thread to the page until one comes,
// the screen shown whenever the program gives the thread back, held to the pace by sleeping
// on the page's timers, and timed as the window times it.
class PageHost final : public platform::Host {
  public:
    PageHost(Machine& machine, const Program& program, int figure)
        : machine_(machine), program_(program), wantedFigure_(figure) {}

    platform::HostTraits Traits() const override {
        platform::HostTraits traits;
        // The pace may change during a run, from full speed too: the meter needs every pixel.
        traits.pixelMoments = true;
        return traits;
    }
    void AtMoment(Machine& machine, const ProbePoint& point) override;
    void FeedKeys(Machine& machine) override;
    void SleepUntil(Machine& machine, SteadyClock::time_point deadline) override;
    void WriteLine(Machine& machine, std::string_view text) override;

    void WantPace(int figure) { wantedFigure_ = figure; }
    // The screen as it is, shown at once or at the page's next animation frame.
    void Show(bool now);
    void Ended(int code);

  private:
    void TakePace(const ProbePoint& point);

    Machine& machine_;
    const Program& program_;
    Screen screen_;
    // The pace asked for, and the one the run goes at: the figure, 0 at full speed.
    int wantedFigure_;
    int figure_ = 0;
    std::unique_ptr<RealTimePacer> pacer_;  // none at full speed
    SteadyClock::time_point lastYield_ = SteadyClock::now();
    RenderTiming timing_;
};

void PageHost::Show(bool now) {
    CaptureScreen(machine_, screen_);
    static_assert(sizeof screen_.palette == 768, "three bytes an entry");
    PageShow(screen_.pixels, &screen_.palette[0].red, now);
}

// A new pace takes effect at a moment the meter can start from, and the schedule starts again
// there. At full speed nothing is metered: a pace asked for later meters the work from then on.
void PageHost::TakePace(const ProbePoint& point) {
    if (figure_ == wantedFigure_ || point.moment == Moment::PixelWritten) return;
    figure_ = wantedFigure_;
    if (figure_ == 0) {
        pacer_.reset();
    } else if (pacer_) {
        pacer_->ChangePace(PaceOfFigure(figure_));
    } else {
        pacer_ = std::make_unique<RealTimePacer>(program_, PaceOfFigure(figure_), machine_);
    }
}

// What the program waits for or does, in the words of the window's title.
void SayState(const ProbePoint& point) {
    const char* kind = nullptr;
    switch (point.moment) {
        case Moment::WaitForEnter:
            kind = "wait";
            break;
        case Moment::FrameStart:
            kind = "frame";
            break;
        case Moment::Pause:
            kind = "paused";
            break;
        case Moment::Statistics:
            kind = "figures";
            break;
        default:
            return;
    }
    const std::string text = StepText(StepAt(point), "Ctrl+Break to leave");
    PageState(kind, point.wait, point.frame, text.c_str());
}

void PageHost::AtMoment(Machine&, const ProbePoint& point) {
    // Tens of thousands a frame: only the pacer looks at a written pixel.
    if (point.moment != Moment::PixelWritten) {
        TakePace(point);
        timing_.See(point);
        if (point.moment != Moment::RowStart) SayState(point);
    }
    if (pacer_) pacer_->Follow(point);
    if (point.moment == Moment::RowStart || point.moment == Moment::FrameStart) {
        const SteadyClock::time_point now = SteadyClock::now();
        if (now - lastYield_ >= YieldPeriod) SleepUntil(machine_, now);
    }
}

// Before a wait: the screen as it is, then the page's thread until a key comes.
void PageHost::FeedKeys(Machine&) {
    Show(true);
    PageWaitForKey();
    lastYield_ = SteadyClock::now();
}

void PageHost::SleepUntil(Machine&, SteadyClock::time_point deadline) {
    Show(false);
    const SteadyClock::duration left = deadline - SteadyClock::now();
    PageSleep(left.count() > 0 ? Seconds(left) * 1000 : 0);
    lastYield_ = SteadyClock::now();
}

void PageHost::WriteLine(Machine&, std::string_view text) {
    const std::string line = Cp437ToUtf8(text) + "\n";
    PageConsole(line.c_str());
}

void PageHost::Ended(int code) {
    Show(true);
    const DriverState& driver = program_.driver;
    const bool figures = !driver.statistics[1].View().empty();
    PageEnd(code, figures ? Cp437ToUtf8(driver.statistics[0].View()).c_str() : "",
            figures ? Cp437ToUtf8(driver.statistics[1].View()).c_str() : "",
            Seconds(timing_.SoFar()), timing_.frames);
}

struct PageRun {
    Machine machine;
    Program program;
    std::unique_ptr<RowCaster> caster;
    std::unique_ptr<PageHost> host;
};

PageRun* running = nullptr;

// The paces the command line takes, or 0 for full speed: the second figure shows them truly.
bool PaceTaken(int figure) {
    return figure == PaceMax || (figure >= SlowestPace && figure <= FastestPace);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int crown_page_run(int figure, int literal, int clock) {
    if (running != nullptr || !PaceTaken(figure)) return platform::ExitInternal;
    auto run = std::make_unique<PageRun>();
    if (clock >= 0 && clock < HundredthsPerDay) {
        platform::FreezeClock(
            run->machine.clock,
            {static_cast<uint8_t>(clock / 360000), static_cast<uint8_t>(clock / 6000 % 60),
             static_cast<uint8_t>(clock / 100 % 60), static_cast<uint8_t>(clock % 100)});
    }
    if (literal != 0) {
        run->caster = std::make_unique<LiteralCaster>(run->program.spans);
    } else {
        run->caster = std::make_unique<FastCaster>();
    }
    run->host = std::make_unique<PageHost>(run->machine, run->program, figure);
    running = run.get();
    int code = platform::ExitInternal;
    try {
        const platform::AttachedHost attached(run->machine, *run->host);
        code = RunProgram(run->machine, run->program, *run->caster);
    } catch (...) {
        code = platform::ExitInternal;
    }
    run->host->Ended(code);
    running = nullptr;
    return code;
}

EMSCRIPTEN_KEEPALIVE void crown_page_set_pace(int figure) {
    if (running != nullptr && PaceTaken(figure)) running->host->WantPace(figure);
}

EMSCRIPTEN_KEEPALIVE int crown_page_slowest_pace() {
    return static_cast<int>(SlowestPace);
}

EMSCRIPTEN_KEEPALIVE int crown_page_fastest_pace() {
    return static_cast<int>(FastestPace);
}

EMSCRIPTEN_KEEPALIVE int crown_page_minute_figure() {
    // The second line shows ten times the quotient of its work by the time.
    return static_cast<int>(
        std::lround(10 * static_cast<double>(StatisticsWork2) / DefaultRunSeconds));
}

EMSCRIPTEN_KEEPALIVE void crown_page_press(int make, int character) {
    if (running == nullptr) return;
    platform::PressKey(running->machine.keyboard, static_cast<uint8_t>(make),
                       static_cast<char>(character));
}

EMSCRIPTEN_KEEPALIVE void crown_page_release(int make) {
    if (running == nullptr) return;
    platform::ReleaseKey(running->machine.keyboard, static_cast<uint8_t>(make));
}

EMSCRIPTEN_KEEPALIVE void crown_page_break() {
    if (running == nullptr) return;
    platform::PressBreak(running->machine.keyboard);
}

}  // extern "C"
