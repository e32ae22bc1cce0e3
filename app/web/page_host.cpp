#include "app/web/page_host.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "app/headless/cp437.h"
#include "app/headless/screen_capture.h"
#include "app/pacing/pace.h"
#include "app/pacing/work_meter.h"
#include "app/web/page_bridge.h"
#include "app/web/page_pacer.h"
#include "fast/fast_caster.h"
#include "platform/exit_codes.h"
#include "platform/machine.h"
#include "renderer/driver.h"
#include "renderer/literal_caster.h"

using platform::Moment;
using platform::ProbePoint;

namespace {

// The page's default: a run that lasts a minute, as a headless recording's.
constexpr double MinuteRunSeconds = 60;
// Unheld by the pace (or at full speed), the program still gives the page its thread this
// often, so the picture moves on and keys arrive.
constexpr double ShowPeriodMs = 1000.0 / 60;
constexpr int HundredthsPerDay = 24 * 60 * 60 * 100;

struct PageRun {
    platform::Machine machine;
    Program program;
    std::unique_ptr<RowCaster> caster;
    std::ostringstream console;
    Screen screen;
    // The pace asked for and the pace the run goes at (the figure, 0 at full speed).
    int wantedFigure = 0;
    int figure = 0;
    std::unique_ptr<WorkMeter> meter;
    PagePacer pacer;
    double lastYield = 0;
    // Time spent rendering, as the window counts it: from each frame start to its wait for
    // Enter, without the pause while Enter is held.
    double renderSince = 0;
    bool rendering = false;
    double renderMs = 0;
    int frames = 0;
    int frame = 0;
};

PageRun* running = nullptr;

void Show(PageRun& run, bool now) {
    CaptureScreen(run.machine, run.screen);
    static_assert(sizeof run.screen.palette == 768, "three bytes an entry");
    PageShow(run.screen.pixels, &run.screen.palette[0].red, now);
    const std::string text = run.console.str();
    if (!text.empty()) {
        PageConsole(text.c_str());
        run.console.str({});
    }
}

void Yield(PageRun& run, double until) {
    Show(run, false);
    PageSleepUntil(until);
    run.lastYield = PageNow();
}

// A new pace takes effect at a moment the meter can start from.
void TakePace(PageRun& run, const ProbePoint& point) {
    if (run.figure == run.wantedFigure) return;
    if (point.moment == Moment::PixelWritten) return;
    run.figure = run.wantedFigure;
    if (run.figure > 0) {
        if (!run.meter) run.meter = std::make_unique<WorkMeter>(run.program);
        run.pacer.SetPace(PaceOfFigure(run.figure));
    }
    run.machine.probe.pixelMoments = run.figure > 0;
}

void SayState(const ProbePoint& point) {
    char text[96];
    switch (point.moment) {
        case Moment::WaitForEnter:
            if (point.wait == 1) {
                std::snprintf(text, sizeof text, "press Enter to start");
            } else if (point.wait <= 25) {
                std::snprintf(text, sizeof text, "press Enter for frame %d", point.wait);
            } else if (point.wait == 26) {
                std::snprintf(text, sizeof text, "frame 25 done: press Enter");
            } else if (point.wait == 27) {
                std::snprintf(text, sizeof text, "press Enter for the figures");
            } else {
                std::snprintf(text, sizeof text, "press Enter to quit");
            }
            PageState("wait", point.wait, point.frame, text);
            break;
        case Moment::FrameStart:
            std::snprintf(text, sizeof text, "frame %d of 25: Esc ends the run", point.frame);
            PageState("frame", point.wait, point.frame, text);
            break;
        case Moment::Pause:
            std::snprintf(text, sizeof text, "frame %d paused while Enter is held", point.frame);
            PageState("paused", point.wait, point.frame, text);
            break;
        case Moment::Statistics:
            PageState("figures", point.wait, point.frame, "the figures");
            break;
        default:
            break;
    }
}

void Time(PageRun& run, const ProbePoint& point) {
    const double now = PageNow();
    switch (point.moment) {
        case Moment::FrameStart:
            run.renderSince = now;
            run.rendering = true;
            ++run.frames;
            break;
        case Moment::Pause:
        case Moment::WaitForEnter:
            if (run.rendering) run.renderMs += now - run.renderSince;
            run.rendering = false;
            break;
        case Moment::FramePrepared:
            if (!run.rendering) {  // after a pause
                run.renderSince = now;
                run.rendering = true;
            }
            break;
        default:
            break;
    }
}

void OnMoment(void* context, platform::Machine&, const ProbePoint& point) {
    PageRun& run = *static_cast<PageRun*>(context);
    TakePace(run, point);
    Time(run, point);
    if (point.moment != Moment::PixelWritten && point.moment != Moment::RowStart) SayState(point);
    double due = -1;
    if (run.figure > 0) {
        const int64_t before = run.meter->Work();
        due = run.pacer.DueAt(point, before, run.meter->See(point), PageNow());
    }
    const double now = PageNow();
    if (due > now) {
        Yield(run, due);
    } else if ((point.moment == Moment::RowStart || point.moment == Moment::FrameStart ||
                point.moment == Moment::PixelWritten) &&
               now - run.lastYield >= ShowPeriodMs) {
        Yield(run, now);
    }
}

// Before a wait: the screen as it is, then the page's thread until a key comes.
void Feed(void* context) {
    PageRun& run = *static_cast<PageRun*>(context);
    Show(run, true);
    PageWaitForKey();
    run.lastYield = PageNow();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int crown_page_run(int figure, int literal, int clock) {
    if (running != nullptr) return platform::ExitInternal;
    auto run = std::make_unique<PageRun>();
    running = run.get();
    run->wantedFigure = figure;
    run->machine.console.out = &run->console;
    if (clock >= 0 && clock < HundredthsPerDay) {
        platform::FreezeClock(
            run->machine.clock,
            {static_cast<uint8_t>(clock / 360000), static_cast<uint8_t>(clock / 6000 % 60),
             static_cast<uint8_t>(clock / 100 % 60), static_cast<uint8_t>(clock % 100)});
    }
    run->machine.keyboard.live = false;
    run->machine.keyboard.feed = Feed;
    run->machine.keyboard.feedContext = run.get();
    run->machine.probe.callback = OnMoment;
    run->machine.probe.context = run.get();
    if (literal != 0) {
        run->caster = std::make_unique<LiteralCaster>(run->program.spans);
    } else {
        run->caster = std::make_unique<FastCaster>();
    }
    run->lastYield = PageNow();
    int code = platform::ExitInternal;
    try {
        code = RunProgram(run->machine, run->program, *run->caster);
    } catch (...) {
        code = platform::ExitInternal;
    }
    Show(*run, true);
    if (run->rendering) run->renderMs += PageNow() - run->renderSince;
    const DriverState& driver = run->program.driver;
    const bool figures = !driver.statistics[1].View().empty();
    PageEnd(code, figures ? Cp437ToUtf8(driver.statistics[0].View()).c_str() : "",
            figures ? Cp437ToUtf8(driver.statistics[1].View()).c_str() : "", run->renderMs / 1000,
            run->frames);
    running = nullptr;
    return code;
}

EMSCRIPTEN_KEEPALIVE void crown_page_set_pace(int figure) {
    if (running != nullptr) running->wantedFigure = figure;
}

EMSCRIPTEN_KEEPALIVE int crown_page_minute_figure() {
    // The second line shows ten times the quotient of its work by the time.
    return static_cast<int>(
        std::lround(10 * static_cast<double>(StatisticsWork2) / MinuteRunSeconds));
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
