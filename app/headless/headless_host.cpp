#include "app/headless/headless_host.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/headless/cp437.h"
#include "app/headless/key_script.h"
#include "app/headless/output_file.h"
#include "app/headless/png_file.h"
#include "app/headless/run_recording.h"
#include "app/headless/screen_capture.h"
#include "app/headless/script_player.h"
#include "app/pacing/pace.h"
#include "app/pacing/work_meter.h"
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
constexpr double RecordedRunSeconds = 60;

// The headless host: keys from a script (or typed Enters) fed as the program blocks, screens
// saved at waits, the trace and the recording written as the program goes, and a paced run's
// clock modelled.
struct HeadlessHost final : platform::Host {
    HeadlessHost(const HeadlessOptions& options, Machine& machine, const Program& program,
                 std::ostream& out)
        : options(options), machine(machine), program(program), out(out) {}

    platform::HostTraits Traits() const override;
    void AtMoment(Machine& machine, const ProbePoint& point) override;
    void FeedKeys(Machine& machine) override;
    platform::TimeOfDay ReadClock(Machine& machine) override;

    const HeadlessOptions& options;
    Machine& machine;
    const Program& program;
    std::ostream& out;
    std::unique_ptr<ScriptPlayer> player;
    bool tracing = false;
    bool traceToStandardOutput = false;  // the trace's file is "-"
    OutputFile trace;
    std::string traceName;
    std::string outputError;
    // A paced run: its work priced as it goes, and the modelled time since the program started.
    std::unique_ptr<WorkMeter> meter;
    Pace pace;
    nanoseconds waited{0};  // spent at waits and pauses, until a script's `at` moment
    int64_t startHundredths = 0;
    bool timingBegun = false;  // the first wait has been answered
    std::unique_ptr<RunRecording> recording;

    nanoseconds Now() const {
        return meter ? ModelledTime(pace, meter->Work()) + waited : nanoseconds(0);
    }
    bool Paced() const { return meter != nullptr; }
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

void TraceLine(HeadlessHost& host, const char* format, ...) __attribute__((format(printf, 2, 3)));
void TraceLine(HeadlessHost& host, const char* format, ...) {
    // The longest line, a vertex with its screen position, takes about a hundred characters.
    char line[256];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    const size_t size = static_cast<size_t>(std::max(0, std::min<int>(length, sizeof line - 1)));
    if (host.traceToStandardOutput) {
        if (std::fwrite(line, 1, size, stdout) != size) {
            Fail(host, "cannot write " + host.traceName + ": " + std::strerror(errno));
        }
    } else if (!host.trace.Write(line, size)) {
        Fail(host,
             "cannot write " + host.traceName + ": " + std::strerror(host.trace.WriteError()));
    }
}

// Puts the trace in place, or lets go of it after a run that could not write its output, so an
// earlier trace stays; standard output is only flushed. False with the message when any of it
// could not be written.
bool FinishTrace(HeadlessHost& host, bool keep, std::string& error) {
    if (!host.traceToStandardOutput) {
        if (keep) return host.trace.Commit(error);
        host.trace.Abandon();
        return true;
    }
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return true;
    error = "cannot write " + host.traceName + ": " + std::strerror(errno);
    return false;
}

void TraceMesh(HeadlessHost& host) {
    const Scene& scene = host.program.scene;
    TraceLine(host, "mesh\n");
    for (int i = 1; i <= VertexCount; ++i) {
        TraceLine(host, "v %d %a %a %a\n", i, scene.vertexX[i], scene.vertexY[i], scene.vertexZ[i]);
    }
}

void TraceFrame(HeadlessHost& host, int frame) {
    const Scene& scene = host.program.scene;
    const FacePlanes& planes = host.program.planes;
    TraceLine(host, "frame %d\n", frame);
    for (int i = 1; i <= VertexCount; ++i) {
        TraceLine(host, "v %d %a %a %a %d %d\n", i, scene.vertexX[i], scene.vertexY[i],
                  scene.vertexZ[i], scene.screenX[i], scene.screenY[i]);
    }
    for (int f = 1; f <= FaceCount; ++f) {
        TraceLine(host, "p %d %a %a %a\n", f, planes.facePlaneP[f], planes.facePlaneQ[f],
                  planes.facePlaneD[f]);
    }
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
    if (host.meter) host.meter->See(point);
    Record(host, machine);
    switch (point.moment) {
        case Moment::MeshBuilt:
            if (host.tracing) TraceMesh(host);
            break;
        case Moment::WaitForEnter:
            if (!host.options.framesDir.empty()) SaveScreen(host, machine, point.wait);
            if (host.recording) {
                std::string error;
                if (!host.recording->ShowWait(machine, host.Now(), error)) Fail(host, error);
            }
            break;
        case Moment::FrameStart:
            host.timingBegun = true;
            break;
        case Moment::FramePrepared:
            if (host.tracing) TraceFrame(host, point.frame);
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
    while (text.size() <= MaxScriptBytes && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text.append(chunk, got);
    }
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

std::string StallMessage(const ProbePoint& point) {
    if (point.moment == Moment::Pause) {
        return "the key script never releases Enter in the pause of frame " +
               std::to_string(point.frame);
    }
    return "the key script leaves wait " + std::to_string(point.wait) + " unanswered";
}

// The modelled clock of a paced run, from the time of day given or the one now.
void StartPacing(HeadlessHost& host, const HeadlessOptions& options) {
    host.meter = std::make_unique<WorkMeter>(host.program);
    host.pace = options.pace > 0 ? PaceOfFigure(options.pace) : PaceOfRunLength(RecordedRunSeconds);
    host.startHundredths =
        HundredthsOf(options.clock ? *options.clock : platform::LocalTimeOfDay());
}

}  // namespace

int RunHeadless(Machine& machine, Program& program, RowCaster& caster,
                const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    HeadlessHost host(options, machine, program, out);
    const bool paced = options.pace > 0 || !options.recordFile.empty();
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
    if (!options.recordFile.empty()) {
        host.recording = std::make_unique<RunRecording>();
        std::string error;
        if (!host.recording->Open(options.recordFile, error)) {
            err << "crown: " << error << "\n";
            return platform::ExitOutput;
        }
    }
    if (options.traceFile == "-") {
        host.tracing = host.traceToStandardOutput = true;
        host.traceName = "the trace to standard output";
    } else if (!options.traceFile.empty()) {
        // The file itself is written only at the end, once the run has gone as it should.
        host.tracing = true;
        host.traceName = "the trace " + options.traceFile;
        std::string error;
        if (!host.trace.Open(options.traceFile, error, host.traceName)) {
            err << "crown: " << error << "\n";
            return platform::ExitOutput;
        }
    }
    machine.console.out = &out;
    if (paced) {
        StartPacing(host, options);
    } else if (options.clock) {
        platform::FreezeClock(machine.clock, *options.clock);
    }
    int code = platform::ExitOk;
    {
        const platform::AttachedHost attached(machine, host);
        code = RunProgram(machine, program, caster);
    }
    if (paced) platform::FreezeClock(machine.clock, ModelledTimeOfDay(host));
    // A run that could not write one of its files replaces none of the others.
    if (host.recording && !host.outputError.empty()) host.recording->Abandon();
    if (host.recording && host.outputError.empty()) {
        std::string error;
        if (!host.recording->Finish(machine, host.Now(), error)) {
            host.outputError = error;
            code = platform::ExitOutput;
        }
    }
    if (host.tracing) {
        std::string error;
        if (!FinishTrace(host, host.outputError.empty(), error) && host.outputError.empty()) {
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
