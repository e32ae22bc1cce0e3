/*
 * Turns the text of a key script into a list of timed key events, or into one error message that
 * names the line. ParseKeyScript cuts the text into lines, drops what follows a `#`, and has
 * SplitWords break the rest into views of the text, so nothing is copied until an event or a
 * message is built. ParseLine reads the moment from the first words and leaves the last ones to
 * Action. The first bad line ends the parse with an empty script, so a caller never gets half of
 * one.
 */
#include "app/headless/key_script.h"

#include <optional>

#include "app/headless/whole_number.h"

namespace {

// Enough for the longest valid line, such as `frame 3 row -5 pixel 10 press Esc`.
constexpr size_t MaxWords = 8;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The words are views into the script text and must not outlive it.
struct Words {
    std::string_view word[MaxWords];
    size_t count = 0;
    bool tooMany = false;
};

// A carriage return counts as a blank, so files with CRLF line ends parse the same.
Words SplitWords(std::string_view line) {
    Words words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i == line.size()) break;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // A ninth word is only flagged: count stays at 8, within the array.
        if (words.count == MaxWords) {
            words.tooMany = true;
            break;
        }
        words.word[words.count++] = line.substr(start, i - start);
    }
    return words;
}

// Reads the action from word `at` to the end of the line. The word count must match exactly, so
// anything left over after a valid action makes it fail. `at` must not exceed count, or the
// unsigned subtraction wraps; ParseLine checks the count before it moves `at`.
std::optional<ScriptAction> Action(const Words& words, size_t at) {
    const size_t left = words.count - at;
    if (left == 1 && words.word[at] == "break") return ScriptAction::Break;
    if (left != 2) return std::nullopt;
    const std::string_view verb = words.word[at], key = words.word[at + 1];
    if (key == "Esc") {
        if (verb == "press") return ScriptAction::PressEsc;
        if (verb == "release") return ScriptAction::ReleaseEsc;
    } else if (key == "Enter") {
        if (verb == "press") return ScriptAction::PressEnter;
        if (verb == "release") return ScriptAction::ReleaseEnter;
        if (verb == "type") return ScriptAction::TypeEnter;
    }
    return std::nullopt;
}

// Seconds with up to nine decimals, as nanoseconds, from 0 to LatestScriptSecond.
std::optional<int64_t> ParseSeconds(std::string_view text) {
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // Seven digits, leading zeros included, keep the later product with a billion far inside 64
    // bits.
    if (whole.empty() || whole.size() > 7 || fraction.size() > 9) return std::nullopt;
    // `5.` is refused here and `.5` above, for want of a whole part.
    if (point != std::string_view::npos && fraction.empty()) return std::nullopt;
    int64_t nanoseconds = 0;
    for (const char c : whole) {
        if (c < '0' || c > '9') return std::nullopt;
        nanoseconds = nanoseconds * 10 + (c - '0');
    }
    // Up to here the variable holds whole seconds; the next lines turn it into nanoseconds.
    if (nanoseconds > LatestScriptSecond) return std::nullopt;
    int64_t scale = 1'000'000'000;
    nanoseconds *= scale;
    for (const char c : fraction) {
        if (c < '0' || c > '9') return std::nullopt;
        // Each decimal is worth a tenth of the one before: 12.5 gives 12,000,000,000 plus 5 times
        // 100,000,000.
        scale /= 10;
        nanoseconds += (c - '0') * scale;
    }
    // Checked again because a fraction can carry the last allowed second past the limit.
    if (nanoseconds > LatestScriptSecond * 1'000'000'000) return std::nullopt;
    return nanoseconds;
}

// Parses one non-empty line; returns an error text or an empty string.
std::string ParseLine(const Words& words, int lineNumber, ScriptEvent& event) {
    event = ScriptEvent{ScriptMoment::Wait, 0, 0, 0, 0, ScriptAction::TypeEnter, lineNumber};
    if (words.tooMany) return "too many words";
    size_t at = 2;
    // The shortest line is three words, as in `wait 1 break`.
    if (words.count < 3) return "expected a moment and an action";
    const std::string_view kind = words.word[0];
    if (kind == "at") {
        const auto time = ParseSeconds(words.word[1]);
        if (!time) {
            return "at needs a time in seconds from 0 to " + std::to_string(LatestScriptSecond) +
                   ", such as 12.5";
        }
        event.moment = ScriptMoment::At;
        event.atNanoseconds = *time;
    } else if (kind == "wait") {
        const auto n = ParseWholeNumber(words.word[1], 1, 1000);
        if (!n) return "wait needs a number from 1 to 1000";
        event.moment = ScriptMoment::Wait;
        event.number = *n;
    } else if (kind == "frame" || kind == "pause") {
        const auto f = ParseWholeNumber(words.word[1], 1, 25);
        if (!f) return std::string(kind) + " needs a frame number from 1 to 25";
        event.moment = kind == "frame" ? ScriptMoment::Frame : ScriptMoment::Pause;
        event.number = *f;
        // Row and pixel narrow a frame moment step by step: the number stays the frame's, the
        // moment is overwritten, and `at` moves past each pair of words read. After `pause` the
        // word `row` is taken as an action and refused.
        if (kind == "frame" && words.word[2] == "row") {
            if (words.count < 5) return "row needs a number and an action";
            const auto r = ParseWholeNumber(words.word[3], -100, 99);
            if (!r) return "row needs a number from -100 to 99";
            event.moment = ScriptMoment::Row;
            event.row = *r;
            at = 4;
            if (words.word[4] == "pixel") {
                if (words.count < 7) return "pixel needs a number and an action";
                const auto k = ParseWholeNumber(words.word[5], 1, 320);
                if (!k) return "pixel needs a number from 1 to 320";
                event.moment = ScriptMoment::Pixel;
                event.pixel = *k;
                at = 6;
            }
        }
    } else {
        return "unknown moment (expected wait, frame, pause, at or otherwise)";
    }
    const auto action = Action(words, at);
    if (!action) return "expected press Esc|Enter, release Esc|Enter, type Enter or break";
    event.action = *action;
    return {};
}

}  // namespace

KeyScriptResult ParseKeyScript(std::string_view text) {
    KeyScriptResult result;
    // Editors that save UTF-8 with a byte-order mark put it before the first line.
    if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank and comment lines are skipped, so messages give the line an editor
        // shows.
        ++lineNumber;
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        const Words words = SplitWords(line);
        if (words.count == 0 && !words.tooMany) continue;
        // Handled apart from the events because it sets a flag for the whole script; it may stand
        // on any line, and repeating it changes nothing.
        if (words.count > 0 && words.word[0] == "otherwise") {
            if (words.count != 3 || words.word[1] != "type" || words.word[2] != "Enter") {
                result.error =
                    "line " + std::to_string(lineNumber) + ": expected otherwise type Enter";
                result.script = {};
                return result;
            }
            result.script.otherwiseTypeEnter = true;
            continue;
        }
        ScriptEvent event;
        if (std::string error = ParseLine(words, lineNumber, event); !error.empty()) {
            result.error = "line " + std::to_string(lineNumber) + ": " + error;
            result.script = {};
            return result;
        }
        result.script.events.push_back(event);
    }
    return result;
}
