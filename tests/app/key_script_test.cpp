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
    EXPECT_EQ(e[3].moment, ScriptMoment::Row);
    EXPECT_EQ(e[3].number, 5);
    EXPECT_EQ(e[3].row, -100);
    EXPECT_EQ(e[4].moment, ScriptMoment::Pixel);
    EXPECT_EQ(e[4].row, 99);
    EXPECT_EQ(e[4].pixel, 320);
    EXPECT_EQ(e[4].action, ScriptAction::PressEnter);
    EXPECT_EQ(e[5].action, ScriptAction::Break);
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
        {"hello world again", "line 1: unknown moment (expected wait, frame or pause)"},
        {"wait 1 type Enter extra words here and more", "line 1: too many words"},
    };
    for (const auto& c : cases) {
        const KeyScriptResult result = ParseKeyScript(c.text);
        EXPECT_EQ(result.error, c.error) << c.text;
        EXPECT_TRUE(result.script.events.empty());
    }
}

TEST(KeyScript, BinaryJunkAndEmptyInputAreHandled) {
    EXPECT_TRUE(ParseKeyScript("").error.empty());
    EXPECT_TRUE(ParseKeyScript("# only a comment\n\n").script.events.empty());
    const std::string junk("\x01\xff\xfe\x00\x80wait", 9);
    EXPECT_FALSE(ParseKeyScript(junk).error.empty());
}

}  // namespace
