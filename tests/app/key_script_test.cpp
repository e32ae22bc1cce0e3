/*
 * Gives ParseKeyScript short scripts as strings and checks what comes back: the events in script
 * order, a flag set by the otherwise line, and an error text that is empty on success. An event
 * carries its moment, its action and the script line it came from, so later messages can point
 * there. A malformed line gives its line and reason instead, and the result then holds no events.
 */
#include "app/headless/key_script.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyScript, ReadsEveryMomentAndAction) {
    const KeyScriptResult result = ParseKeyScript(
        "# comment line\n"
        "wait 1 type Enter\n"
        "\n"
        "frame 3 press Esc   # trailing comment\n"
        "pause 4 release Enter\r\n"
        "frame 5 row -100 release Esc\n"
        "frame 25 row 99 pixel 320 press Enter\n"
        "wait 2 break\n");
    ASSERT_TRUE(result.error.empty()) << result.error;
    const auto& e = result.script.events;
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].moment, ScriptMoment::Wait);
    EXPECT_EQ(e[0].number, 1);
    EXPECT_EQ(e[0].action, ScriptAction::TypeEnter);
    EXPECT_EQ(e[0].line, 2);
    EXPECT_EQ(e[1].moment, ScriptMoment::Frame);
    EXPECT_EQ(e[1].action, ScriptAction::PressEsc);
    EXPECT_EQ(e[2].moment, ScriptMoment::Pause);
    EXPECT_EQ(e[2].action, ScriptAction::ReleaseEnter);
    // A row or pixel after the frame number changes the moment from Frame to Row or Pixel, while
    // number still holds the frame: "frame 5 row -100" is a Row event with number 5 and row -100.
    EXPECT_EQ(e[3].moment, ScriptMoment::Row);
    EXPECT_EQ(e[3].number, 5);
    EXPECT_EQ(e[3].row, -100);
    EXPECT_EQ(e[4].moment, ScriptMoment::Pixel);
    EXPECT_EQ(e[4].row, 99);
    EXPECT_EQ(e[4].pixel, 320);
    EXPECT_EQ(e[4].action, ScriptAction::PressEnter);
    EXPECT_EQ(e[5].action, ScriptAction::Break);
}

// A script saved by an editor that starts UTF-8 with a byte-order mark, with Windows line ends
// or not, reads as without it; the mark anywhere else is no word of a script.
TEST(KeyScript, AByteOrderMarkAtTheStartIsSkipped) {
    // A hex escape in a C++ string takes in every hex digit that follows it. The words wait and
    // otherwise start with letters that are none, but a row with frame or at straight after the
    // mark needs its literal split there.
    const struct {
        const char* text;
        size_t events;
        int firstLine;  // of the first event
        std::string error;
    } cases[] = {
        {"\xEF\xBB\xBFwait 1 type Enter\n", 1, 1, ""},
        {"\xEF\xBB\xBFwait 1 type Enter\r\nframe 2 press Esc\r\n", 2, 1, ""},
        {"\xEF\xBB\xBF# a comment first\nwait 1 type Enter\n", 1, 2, ""},
        {"\xEF\xBB\xBFotherwise type Enter", 0, 0, ""},
        {"wait 1 type Enter\n\xEF\xBB\xBFwait 2 type Enter\n", 0, 0,
         "line 2: unknown moment (expected wait, frame, pause, at or otherwise)"},
        {"\xEF\xBB\xBF\xEF\xBB\xBFwait 1 type Enter\n", 0, 0,
         "line 1: unknown moment (expected wait, frame, pause, at or otherwise)"},
    };
    for (const auto& c : cases) {
        const KeyScriptResult result = ParseKeyScript(c.text);
        EXPECT_EQ(result.error, c.error) << c.text;
        EXPECT_EQ(result.script.events.size(), c.events) << c.text;
        // Rows without events leave firstLine at 0, and reading events[0] of an empty list would
        // be undefined.
        if (c.error.empty() && c.events > 0) {
            EXPECT_EQ(result.script.events[0].line, c.firstLine);
        }
    }
}

TEST(KeyScript, MalformedLinesNameTheirLineAndReason) {
    const char* const action = "expected press Esc|Enter, release Esc|Enter, type Enter or break";
    const struct {
        const char* text;
        std::string error;
    } cases[] = {
        {"wait 1 type Enter\nwait x type Enter\n", "line 2: wait needs a number from 1 to 1000"},
        {"wait 0 type Enter", "line 1: wait needs a number from 1 to 1000"},
        {"wait 99999999999999999999 type Enter", "line 1: wait needs a number from 1 to 1000"},
        {"frame 26 press Esc", "line 1: frame needs a frame number from 1 to 25"},
        {"frame 1 row 100 press Esc", "line 1: row needs a number from -100 to 99"},
        {"frame 1 row 0 pixel 0 press Esc", "line 1: pixel needs a number from 1 to 320"},
        {"frame 1 row 0 pixel 321 press Esc", "line 1: pixel needs a number from 1 to 320"},
        {"wait 1 type Esc", std::string("line 1: ") + action},
        {"wait 1 press", std::string("line 1: ") + action},
        {"wait 1 break now", std::string("line 1: ") + action},
        {"pause 1 row 2 release Enter", std::string("line 1: ") + action},
        {"\n\nhello", "line 3: expected a moment and an action"},
        {"hello world again",
         "line 1: unknown moment (expected wait, frame, pause, at or otherwise)"},
        {"wait 1 type Enter extra words here and more", "line 1: too many words"},
    };
    for (const auto& c : cases) {
        const KeyScriptResult result = ParseKeyScript(c.text);
        EXPECT_EQ(result.error, c.error) << c.text;
        EXPECT_TRUE(result.script.events.empty());
    }
}

// Times are kept as whole nanoseconds, so nine decimals come through exactly: 3.000000001 s is
// 3'000'000'001. The events stay in script order and are not sorted by time, as 12.5 s comes
// before 0 here.
TEST(KeyScript, AtMomentsInSecondsWithDecimals) {
    const KeyScriptResult result = ParseKeyScript(
        "at 12.5 press Esc\n"
        "at 0 type Enter\n"
        "at 3.000000001 release Esc\n"
        "at 1000000 break\n"
        "at 0.25 release Enter\n");
    ASSERT_TRUE(result.error.empty()) << result.error;
    const auto& e = result.script.events;
    ASSERT_EQ(e.size(), 5u);
    const int64_t expected[] = {12'500'000'000, 0, 3'000'000'001, 1'000'000'000'000'000,
                                250'000'000};
    for (size_t i = 0; i < e.size(); ++i) {
        EXPECT_EQ(e[i].moment, ScriptMoment::At);
        EXPECT_EQ(e[i].atNanoseconds, expected[i]) << "line " << i + 1;
    }
    EXPECT_EQ(e[0].action, ScriptAction::PressEsc);
    EXPECT_EQ(e[3].action, ScriptAction::Break);
    EXPECT_FALSE(result.script.otherwiseTypeEnter);
}

// The otherwise line sets a flag on the script and adds no event, so two lines give one event.
TEST(KeyScript, OtherwiseTypeEnterStandsAlone) {
    const KeyScriptResult result =
        ParseKeyScript("frame 3 press Esc\notherwise type Enter  # the waits\n");
    ASSERT_TRUE(result.error.empty()) << result.error;
    EXPECT_TRUE(result.script.otherwiseTypeEnter);
    ASSERT_EQ(result.script.events.size(), 1u);
    EXPECT_EQ(result.script.events[0].moment, ScriptMoment::Frame);
}

// A time needs digits on both sides of its point, at most nine decimals, and no sign or exponent.
// The fraction counts at the upper end too: 1000000 is taken in the test above, 1000000.1 is not.
TEST(KeyScript, MalformedAtAndOtherwiseLinesNameTheirLineAndReason) {
    const std::string at = "at needs a time in seconds from 0 to 1000000, such as 12.5";
    const struct {
        const char* text;
        std::string error;
    } cases[] = {
        {"at x press Esc", "line 1: " + at},
        {"at -1 press Esc", "line 1: " + at},
        {"at 1. press Esc", "line 1: " + at},
        {"at .5 press Esc", "line 1: " + at},
        {"at 1e3 press Esc", "line 1: " + at},
        {"at 1000000.1 press Esc", "line 1: " + at},
        {"at 1000001 press Esc", "line 1: " + at},
        {"at 99999999999999999999 press Esc", "line 1: " + at},
        {"at 1.0000000001 press Esc", "line 1: " + at},
        {"at 1 row 2 press Esc",
         "line 1: expected press Esc|Enter, release Esc|Enter, type Enter or break"},
        {"\notherwise press Esc", "line 2: expected otherwise type Enter"},
        {"otherwise", "line 1: expected otherwise type Enter"},
        {"otherwise type Enter now", "line 1: expected otherwise type Enter"},
    };
    for (const auto& c : cases) {
        const KeyScriptResult result = ParseKeyScript(c.text);
        EXPECT_EQ(result.error, c.error) << c.text;
        EXPECT_TRUE(result.script.events.empty());
        // The flag must stay off as well, or a refused script would still ask for Enters.
        EXPECT_FALSE(result.script.otherwiseTypeEnter);
    }
}

TEST(KeyScript, BinaryJunkAndEmptyInputAreHandled) {
    EXPECT_TRUE(ParseKeyScript("").error.empty());
    EXPECT_TRUE(ParseKeyScript("# only a comment\n\n").script.events.empty());
    // The length is given because the bytes include a zero: built from the pointer alone, the
    // string would end there, after three bytes.
    const std::string junk("\x01\xff\xfe\x00\x80wait", 9);
    EXPECT_FALSE(ParseKeyScript(junk).error.empty());
}

}  // namespace
