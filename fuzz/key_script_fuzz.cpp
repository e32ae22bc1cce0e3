// The key-script reader on any bytes. Besides the sanitizers' checks: a script it accepts holds
// only moments in range, and writing its events back out as a script reads back the same events.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/headless/key_script.h"

namespace {

// Traps instead of using assert, so the checks also hold in builds that define NDEBUG; the trap
// ends the process, which the fuzzer reports as a crash.
void Check(bool condition) {
    if (!condition) __builtin_trap();
}

const char* ActionText(ScriptAction action) {
    switch (action) {
        case ScriptAction::PressEsc:
            return "press Esc";
        case ScriptAction::ReleaseEsc:
            return "release Esc";
        case ScriptAction::PressEnter:
            return "press Enter";
        case ScriptAction::ReleaseEnter:
            return "release Enter";
        case ScriptAction::TypeEnter:
            return "type Enter";
        case ScriptAction::Break:
            return "break";
    }
    __builtin_trap();
}

// Gives one event as exactly one script line, checking the ranges of the fields its moment uses on
// the way.
std::string LineOf(const ScriptEvent& e) {
    std::string line;
    switch (e.moment) {
        case ScriptMoment::At: {
            Check(e.atNanoseconds >= 0 && e.atNanoseconds <= LatestScriptSecond * 1'000'000'000);
            char seconds[40];
            // Integer division keeps every nanosecond, and the fraction is padded to nine digits:
            // 1'000'000'005 becomes "at 1.000000005", where an unpadded 5 would read as half a
            // second.
            std::snprintf(seconds, sizeof seconds, "at %lld.%09lld",
                          static_cast<long long>(e.atNanoseconds / 1'000'000'000),
                          static_cast<long long>(e.atNanoseconds % 1'000'000'000));
            line = seconds;
            break;
        }
        case ScriptMoment::Wait:
            Check(e.number >= 1 && e.number <= 1000);
            line = "wait " + std::to_string(e.number);
            break;
        case ScriptMoment::Pause:
            Check(e.number >= 1 && e.number <= 25);
            line = "pause " + std::to_string(e.number);
            break;
        case ScriptMoment::Frame:
        case ScriptMoment::Row:
        // The three moments nest: a row adds to the frame's text and a pixel adds to the row's, so
        // each field is checked only where it is written.
        case ScriptMoment::Pixel:
            Check(e.number >= 1 && e.number <= 25);
            line = "frame " + std::to_string(e.number);
            if (e.moment != ScriptMoment::Frame) {
                Check(e.row >= -100 && e.row <= 99);
                line += " row " + std::to_string(e.row);
            }
            if (e.moment == ScriptMoment::Pixel) {
                Check(e.pixel >= 1 && e.pixel <= 320);
                line += " pixel " + std::to_string(e.pixel);
            }
            break;
    }
    return line + " " + ActionText(e.action) + "\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input has no terminating zero and may hold zero bytes, so its length travels with it.
    const KeyScriptResult parsed =
        ParseKeyScript(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.error.empty()) {
        // A rejected script must name a line and leave nothing half read behind.
        Check(parsed.error.rfind("line ", 0) == 0);
        Check(parsed.script.events.empty() && !parsed.script.otherwiseTypeEnter);
        return 0;
    }
    std::string again;
    int lastLine = 0;
    for (const ScriptEvent& e : parsed.script.events) {
        // Lines count from 1 and strictly increase, so no two events share a line.
        Check(e.line > lastLine);
        lastLine = e.line;
        again += LineOf(e);
    }
    // Written after the events, so that it shifts none of their line numbers.
    if (parsed.script.otherwiseTypeEnter) again += "otherwise type Enter\n";
    const KeyScriptResult reread = ParseKeyScript(again);
    Check(reread.error.empty());
    Check(reread.script.otherwiseTypeEnter == parsed.script.otherwiseTypeEnter);
    // Equal sizes are established before the loop indexes both lists.
    Check(reread.script.events.size() == parsed.script.events.size());
    for (size_t i = 0; i < reread.script.events.size(); ++i) {
        const ScriptEvent& a = parsed.script.events[i];
        const ScriptEvent& b = reread.script.events[i];
        Check(a.moment == b.moment && a.number == b.number && a.row == b.row &&
              a.pixel == b.pixel && a.atNanoseconds == b.atNanoseconds && a.action == b.action &&
              b.line == static_cast<int>(i) + 1);
    }
    return 0;
}
