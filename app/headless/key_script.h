#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A key script: key events played at moments of a headless run.
//   <moment> <action>      one event a line; '#' starts a comment
//   otherwise type Enter   every wait the script leaves unanswered gets a typed Enter
//   moment: wait N | frame F | pause F | frame F row R | frame F row R pixel K | at S
//   action: press Esc|Enter | release Esc|Enter | type Enter | break
// `at S` is S seconds (decimals allowed) of modelled time after the first wait, in paced runs.
enum class ScriptMoment { Wait, Frame, Pause, Row, Pixel, At };
enum class ScriptAction { PressEsc, ReleaseEsc, PressEnter, ReleaseEnter, TypeEnter, Break };

struct ScriptEvent {
    ScriptMoment moment;
    int number;             // N of wait N, or F
    int row;                // R, for Row and Pixel
    int pixel;              // K, for Pixel
    int64_t atNanoseconds;  // S, for At
    ScriptAction action;
    int line;  // where it stands in the script, from 1
};

struct KeyScript {
    std::vector<ScriptEvent> events;  // in script order
    bool otherwiseTypeEnter = false;
};

// The longest time an `at` moment may name, in seconds.
constexpr int64_t LatestScriptSecond = 1'000'000;

struct KeyScriptResult {
    KeyScript script;
    std::string error;  // "line N: ..." when the script is malformed
};

KeyScriptResult ParseKeyScript(std::string_view text);
