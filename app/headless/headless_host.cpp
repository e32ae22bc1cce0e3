#include "app/headless/headless_host.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "app/headless/cp437.h"
#include "app/headless/key_script.h"
#include "app/headless/png_file.h"
#include "app/headless/screen_capture.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "platform/scan_codes.h"
#include "renderer/driver.h"

using platform::Machine;
using platform::Moment;
using platform::ProbePoint;

namespace {

using MomentKey = std::tuple<int, int, int, int, int>;  // moment, number, row, pixel

MomentKey KeyOf(ScriptMoment moment, int number, int row = 0, int pixel = 0) {
    return {static_cast<int>(moment), number, row, pixel, 0};
}

struct Host {
    const HeadlessOptions& options;
    const Program& program;
    std::map<MomentKey, std::vector<ScriptAction>> script;
    bool scripted = false;
    bool scriptHasPixels = false;
    std::FILE* trace = nullptr;  // standard output when the trace's file is "-"
    std::string traceName;
    std::string outputError;
    bool statisticsShown = false;
};

void Play(Machine& machine, ScriptAction action) {
    using namespace platform;
    Keyboard& keyboard = machine.keyboard;
    switch (action) {
        case ScriptAction::PressEsc:
            PressKey(keyboard, ScanEsc, 0x1B);
            break;
        case ScriptAction::ReleaseEsc:
            ReleaseKey(keyboard, ScanEsc);
            break;
        case ScriptAction::PressEnter:
            PressKey(keyboard, ScanEnter, CharEnter);
            break;
        case ScriptAction::ReleaseEnter:
            ReleaseKey(keyboard, ScanEnter);
            break;
        case ScriptAction::TypeEnter:
            TypeKey(keyboard, ScanEnter, CharEnter);
            break;
        case ScriptAction::Break:
            PressBreak(keyboard);
            break;
    }
}

void PlayAt(Host& host, Machine& machine, const MomentKey& key) {
    const auto found = host.script.find(key);
    if (found == host.script.end()) return;
    for (const ScriptAction action : found->second) Play(machine, action);
}

void Fail(Host& host, std::string message) {
    host.outputError = std::move(message);
    throw platform::ProgramExit{platform::ExitOutput};
}

void SaveScreen(Host& host, Machine& machine, int wait) {
    auto screen = std::make_unique<Screen>();
    CaptureScreen(machine, *screen);
    char name[32];
    std::snprintf(name, sizeof name, "wait-%02d.png", wait);
    const std::string path = (std::filesystem::path(host.options.framesDir) / name).string();
    std::string error;
    if (!WritePng(path, *screen, error)) Fail(host, error);
}

void TraceLine(Host& host, const char* format, ...) __attribute__((format(printf, 2, 3)));
void TraceLine(Host& host, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int written = std::vfprintf(host.trace, format, args);
    va_end(args);
    if (written < 0) Fail(host, "cannot write " + host.traceName + ": " + std::strerror(errno));
}

// Flushes and closes the trace (standard output is only flushed); false when any of it could
// not be written, with errno telling why.
bool CloseTrace(Host& host) {
    const bool flushed = std::fflush(host.trace) == 0 && std::ferror(host.trace) == 0;
    const int error = errno;
    const bool closed = host.trace == stdout || std::fclose(host.trace) == 0;
    host.trace = nullptr;
    if (flushed) return closed;
    errno = error;
    return false;
}

void TraceMesh(Host& host) {
    const Scene& scene = host.program.scene;
    TraceLine(host, "mesh\n");
    for (int i = 1; i <= VertexCount; ++i) {
        TraceLine(host, "v %d %a %a %a\n", i, scene.vertexX[i], scene.vertexY[i], scene.vertexZ[i]);
    }
}

void TraceFrame(Host& host, int frame) {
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

void OnMoment(void* context, Machine& machine, const ProbePoint& point) {
    Host& host = *static_cast<Host*>(context);
    switch (point.moment) {
        case Moment::MeshBuilt:
            if (host.trace) TraceMesh(host);
            break;
        case Moment::WaitForEnter:
            if (!host.options.framesDir.empty()) SaveScreen(host, machine, point.wait);
            if (host.scripted) {
                PlayAt(host, machine, KeyOf(ScriptMoment::Wait, point.wait));
            } else {
                Play(machine, ScriptAction::TypeEnter);
            }
            break;
        case Moment::FrameStart:
            PlayAt(host, machine, KeyOf(ScriptMoment::Frame, point.frame));
            break;
        case Moment::Pause:
            PlayAt(host, machine, KeyOf(ScriptMoment::Pause, point.frame));
            break;
        case Moment::FramePrepared:
            if (host.trace) TraceFrame(host, point.frame);
            break;
        case Moment::RowStart:
            PlayAt(host, machine, KeyOf(ScriptMoment::Row, point.frame, point.row));
            break;
        case Moment::PixelWritten:
            if (host.scriptHasPixels) {
                PlayAt(host, machine,
                       KeyOf(ScriptMoment::Pixel, point.frame, point.row, point.pixel));
            }
            break;
        case Moment::Statistics:
            host.statisticsShown = true;
            break;
    }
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

bool LoadScript(Host& host, std::ostream& err) {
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
    host.scripted = true;
    for (const ScriptEvent& event : parsed.script.events) {
        host.script[KeyOf(event.moment, event.number, event.row, event.pixel)].push_back(
            event.action);
        if (event.moment == ScriptMoment::Pixel) host.scriptHasPixels = true;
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
    const std::string probe = (std::filesystem::path(dir) / ".crown-write-test").string();
    std::FILE* file = std::fopen(probe.c_str(), "wb");
    if (file == nullptr) {
        err << "crown: cannot write pictures into " << dir << ": " << std::strerror(errno) << "\n";
        return false;
    }
    std::fclose(file);
    std::filesystem::remove(probe, code);
    return true;
}

std::string StallMessage(const ProbePoint& point) {
    if (point.moment == Moment::Pause) {
        return "the key script never releases Enter in the pause of frame " +
               std::to_string(point.frame);
    }
    return "the key script leaves wait " + std::to_string(point.wait) + " unanswered";
}

}  // namespace

int RunHeadless(Machine& machine, Program& program, RowCaster& caster,
                const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    Host host{options, program, {}, false, false, nullptr, {}, {}, false};
    if (!options.keysFile.empty() && !LoadScript(host, err)) return platform::ExitUsage;
    if (!options.framesDir.empty() && !PrepareFramesDir(options.framesDir, err)) {
        return platform::ExitOutput;
    }
    if (options.traceFile == "-") {
        host.trace = stdout;
        host.traceName = "the trace to standard output";
    } else if (!options.traceFile.empty()) {
        host.trace = std::fopen(options.traceFile.c_str(), "w");
        host.traceName = "the trace " + options.traceFile;
        if (host.trace == nullptr) {
            err << "crown: cannot write " << host.traceName << ": " << std::strerror(errno) << "\n";
            return platform::ExitOutput;
        }
    }
    machine.console.out = &out;
    machine.keyboard.live = false;
    if (options.clock) platform::FreezeClock(machine.clock, *options.clock);
    machine.probe.callback = OnMoment;
    machine.probe.pixelMoments = host.scriptHasPixels;
    machine.probe.context = &host;

    int code = RunProgram(machine, program, caster);

    if (host.trace != nullptr && !CloseTrace(host) && host.outputError.empty()) {
        host.outputError = "cannot write " + host.traceName + ": " + std::strerror(errno);
        code = platform::ExitOutput;
    }
    if (!host.outputError.empty()) {
        err << "crown: " << host.outputError << "\n";
    } else if (code == platform::ExitStalled) {
        err << "crown: " << StallMessage(machine.probe.point) << "\n";
    }
    if (host.statisticsShown) {
        out << Cp437ToUtf8(program.driver.statistics[0].View()) << "\n"
            << Cp437ToUtf8(program.driver.statistics[1].View()) << "\n";
    }
    out.flush();
    return code;
}
