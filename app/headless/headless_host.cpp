#include "app/headless/headless_host.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/headless/cp437.h"
#include "app/headless/key_script.h"
#include "app/headless/output_file.h"
#include "app/headless/png_file.h"
#include "app/headless/run_recording.h"
#include "app/headless/screen_capture.h"
#include "app/headless/script_player.h"
#include "app/headless/trace_writer.h"
#include "app/pacing/paced_work.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "renderer/driver.h"

using platform::Machine;
using platform::Moment;
using platform::ProbePoint;
using std::chrono::nanoseconds;

namespace {

constexpr int64_t HundredthsPerDay = 24 * 60 * 60 * 100;
constexpr nanoseconds Hundredth(10'000'000);

// The headless host: keys from a script (or typed Enters) fed as the program blocks, screens
// saved at waits, the trace and the recording written as the program goes, and a paced run's
// clock modelled.
struct HeadlessHost final : platform::Host {
    HeadlessHost(const HeadlessOptions& options, const Program& program, std::ostream& out)
        : options(options), program(program), out(out) {}

    platform::HostTraits Traits() const override;
    void AtMoment(Machine& machine, const ProbePoint& point) override;
    void FeedKeys(Machine& machine) override;
    platform::TimeOfDay ReadClock(Machine& machine) override;

    const HeadlessOptions& options;
    const Program& program;
    std::ostream& out;
    std::unique_ptr<ScriptPlayer> player;
    TraceWriter trace;
    std::string outputError;
    // A paced run: its work priced as it goes, and the modelled time since the program started.
    std::unique_ptr<PacedWork> work;
    nanoseconds waited{0};  // spent at waits and pauses, until a script's `at` moment
    int64_t startHundredths = 0;
    bool timingBegun = false;  // the first wait has been answered
    std::unique_ptr<RunRecording> recording;

    nanoseconds Now() const { return work ? work->Elapsed() + waited : nanoseconds(0); }
    bool Paced() const { return work != nullptr; }
};

[[noreturn]] void Fail(HeadlessHost& host, std::string message) {
    host.outputError = std::move(message);
    throw platform::ProgramExit{platform::ExitOutput};
}

platform::TimeOfDay ModelledTimeOfDay(const HeadlessHost& host) {
    const int64_t hundredths = (host.startHundredths + host.Now() / Hundredth) % HundredthsPerDay;
    return platform::TimeOfDay{
        static_cast<uint8_t>(hundredths / 360000), static_cast<uint8_t>(hundredths / 6000 % 60),
        static_cast<uint8_t>(hundredths / 100 % 60), static_cast<uint8_t>(hundredths % 100)};
}

// The inverse of the split in ModelledTimeOfDay: 12:35:00.50 gives 45,300 seconds and so
// 4,530,050.
int64_t HundredthsOf(const platform::TimeOfDay& time) {
    return ((time.hour * 60 + time.minute) * 60 + time.second) * 100 + time.hundredths;
}

void SaveScreen(HeadlessHost& host, Machine& machine, int wait) {
    auto screen = std::make_unique<Screen>();
    CaptureScreen(machine, *screen);
    char name[32];
    std::snprintf(name, sizeof name, "wait-%02d.png", wait);
    const std::string path = (std::filesystem::path(host.options.framesDir) / name).string();
    std::string error;
    if (!WritePng(path, *screen, error)) Fail(host, error);
}

void Record(HeadlessHost& host, Machine& machine) {
    std::string error;
    if (host.recording && !host.recording->ShowUntil(machine, host.Now(), error)) {
        Fail(host, error);
    }
}

platform::HostTraits HeadlessHost::Traits() const {
    platform::HostTraits traits;
    traits.pixelMoments = Paced() || player->HasPixelMoments();
    return traits;
}

platform::TimeOfDay HeadlessHost::ReadClock(Machine& machine) {
    return Paced() ? ModelledTimeOfDay(*this) : platform::Host::ReadClock(machine);
}

void HeadlessHost::AtMoment(Machine& machine, const ProbePoint& point) {
    HeadlessHost& host = *this;
    if (host.work) host.work->See(point);
    Record(host, machine);
    std::string error;
    switch (point.moment) {
        case Moment::MeshBuilt:
            if (host.trace.IsOpen() && !host.trace.Mesh(host.program.scene, error)) {
                Fail(host, error);
            }
            break;
        case Moment::WaitForEnter:
            if (!host.options.framesDir.empty()) SaveScreen(host, machine, point.wait);
            if (host.recording && !host.recording->ShowWait(machine, host.Now(), error)) {
                Fail(host, error);
            }
            break;
        case Moment::FrameStart:
            host.timingBegun = true;
            break;
        case Moment::FramePrepared:
            if (host.trace.IsOpen() &&
                !host.trace.Frame(point.frame, host.program.scene, host.program.planes, error)) {
                Fail(host, error);
            }
            break;
        case Moment::Statistics:
            host.out << Cp437ToUtf8(host.program.driver.statistics[0].View()) << "\n"
                     << Cp437ToUtf8(host.program.driver.statistics[1].View()) << "\n";
            host.out.flush();
            break;
        case Moment::Pause:
        case Moment::RowStart:
        case Moment::PixelWritten:
            break;
    }
    host.player->AtMoment(machine, point, host.Now(), host.timingBegun);
}

// The program is about to block at a wait or the pause: the script's next event, the typed
// Enter that answers what the script leaves unanswered, or the next `at` moment, the modelled
// clock moved on to it.
void HeadlessHost::FeedKeys(Machine& machine) {
    HeadlessHost& host = *this;
    if (host.player->FeedNext(machine)) return;
    if (machine.probe.point.moment == Moment::WaitForEnter && host.player->OtherwiseTypeEnter()) {
        PlayAction(machine, ScriptAction::TypeEnter);
        return;
    }
    if (!host.timingBegun) return;
    const auto next = host.player->NextTimed();
    if (!next) return;
    if (*next > host.Now()) host.waited += *next - host.Now();
    Record(host, machine);
    host.player->TakeDue(host.Now());
    host.player->FeedNext(machine);
}

// Far longer than any script of the moments a run has; also ends a read from a file that never
// ends, such as /dev/zero.
constexpr size_t MaxScriptBytes = 16 << 20;

// Reads the whole file; false with the reason when it cannot be read (a folder, say) or is too
// long.
bool ReadScriptFile(const std::string& path, std::string& text, std::string& why) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        why = std::strerror(errno);
        return false;
    }
    char chunk[1 << 16];
    size_t got = 0;
    // Stops once the limit is passed, so at most one chunk more than the limit is held. A file of
    // exactly the limit is read to its end and accepted.
    while (text.size() <= MaxScriptBytes && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text.append(chunk, got);
    }
    // errno is read before fclose can change it.
    const int error = std::ferror(file) != 0 ? errno : 0;
    std::fclose(file);
    if (error != 0) {
        why = std::strerror(error);
        return false;
    }
    if (text.size() > MaxScriptBytes) {
        // Appended piece by piece: g++ 12 warns falsely about "literal" + string on i686.
        why = "longer than ";
        why += std::to_string(MaxScriptBytes >> 20);
        why += " MiB";
        return false;
    }
    return true;
}

bool LoadScript(HeadlessHost& host, bool paced, std::ostream& err) {
    std::string text, why;
    if (!ReadScriptFile(host.options.keysFile, text, why)) {
        err << "crown: cannot read key script " << host.options.keysFile << ": " << why << "\n";
        return false;
    }
    const KeyScriptResult parsed = ParseKeyScript(text);
    if (!parsed.error.empty()) {
        err << "crown: " << host.options.keysFile << ": " << parsed.error << "\n";
        return false;
    }
    host.player = std::make_unique<ScriptPlayer>(parsed.script);
    if (!paced && host.player->HasTimedEvents()) {
        err << "crown: " << host.options.keysFile << ": line " << host.player->FirstTimedLine()
            << ": at needs a paced run (--pace or --record)\n";
        return false;
    }
    return true;
}

// Creates the folder if needed and makes sure a file can be created in it.
bool PrepareFramesDir(const std::string& dir, std::ostream& err) {
    std::error_code code;
    std::filesystem::create_directories(dir, code);
    if (!code && !std::filesystem::is_directory(dir, code) && !code) {
        code = std::make_error_code(std::errc::not_a_directory);
    }
    if (code) {
        err << "crown: cannot create the folder " << dir << ": " << code.message() << "\n";
        return false;
    }
    // A file without a name, let go of at once: nothing to clean up whatever happens.
    OutputFile probe;
    std::string error;
    if (!probe.OpenInFolder(dir, error)) {
        err << "crown: " << error << "\n";
        return false;
    }
    return true;
}

// Words the message from the last probe point, where the program was blocked when the keys ran
// out.
std::string StallMessage(const ProbePoint& point) {
    if (point.moment == Moment::Pause) {
        return "the key script never releases Enter in the pause of frame " +
               std::to_string(point.frame);
    }
    return "the key script leaves wait " + std::to_string(point.wait) + " unanswered";
}

// The modelled clock of a paced run, from the time of day given or the one now.
void StartPacing(HeadlessHost& host, const RunOptions& run, const Pace& pace) {
    host.work = std::make_unique<PacedWork>(host.program, pace);
    host.startHundredths = HundredthsOf(run.clock ? *run.clock : platform::LocalTimeOfDay());
}

}  // namespace

int RunHeadless(Machine& machine, Program& program, RowCaster& caster, const RunOptions& run,
                const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    HeadlessHost host(options, program, out);
    // Only a recording is watched: every other run without a pace keeps to full speed.
    const std::optional<Pace> pace = ChoosePace(run.pace, !run.recordFile.empty());
    const bool paced = pace.has_value();
    if (!options.keysFile.empty()) {
        if (!LoadScript(host, paced, err)) return platform::ExitUsage;
    } else {
        KeyScript enters;
        enters.otherwiseTypeEnter = true;
        host.player = std::make_unique<ScriptPlayer>(enters);
    }
    if (!options.framesDir.empty() && !PrepareFramesDir(options.framesDir, err)) {
        return platform::ExitOutput;
    }
    if (!run.recordFile.empty()) {
        host.recording = std::make_unique<RunRecording>();
        std::string error;
        if (!host.recording->Open(run.recordFile, error,
                                  run.rawScreen ? ScreenScale : MonitorScale)) {
            err << "crown: " << error << "\n";
            return platform::ExitOutput;
        }
    }
    if (!options.traceFile.empty()) {
        std::string error;
        if (!host.trace.Open(options.traceFile, error)) {
            err << "crown: " << error << "\n";
            return platform::ExitOutput;
        }
    }
    machine.console.out = &out;
    if (paced) {
        StartPacing(host, run, *pace);
    } else if (run.clock) {
        platform::FreezeClock(machine.clock, *run.clock);
    }
    int code = platform::ExitOk;
    {
        const platform::AttachedHost attached(machine, host);
        code = RunProgram(machine, program, caster);
    }
    if (paced) platform::FreezeClock(machine.clock, ModelledTimeOfDay(host));
    // A run that could not write one of its files replaces none of the others.
    if (!host.outputError.empty()) {
        if (host.recording) host.recording->Abandon();
        host.trace.Abandon();
    }
    if (host.recording && host.outputError.empty()) {
        std::string error;
        if (!host.recording->Finish(machine, host.Now(), error)) {
            host.outputError = error;
            code = platform::ExitOutput;
        }
    }
    if (host.trace.IsOpen()) {
        std::string error;
        if (!host.trace.Close(error) && host.outputError.empty()) {
            host.outputError = error;
            code = platform::ExitOutput;
        }
    }
    if (!host.outputError.empty()) {
        err << "crown: " << host.outputError << "\n";
    } else if (code == platform::ExitStalled) {
        err << "crown: " << StallMessage(machine.probe.point) << "\n";
    }
    out.flush();
    return code;
}
