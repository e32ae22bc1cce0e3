// The window's title at every step of the program, from the probe's moments.
#include "app/window/window_title.h"

#include <gtest/gtest.h>

namespace {

using platform::Moment;
using platform::ProbePoint;

// The numbers after each moment begin with the Enter wait reached, the frame and the screen row.
// Waits 26, 27 and 28 all carry frame 25 yet need three different titles, so there the wait number
// has to decide, not the frame.
TEST(WindowTitle, FollowsTheProgramFromStartToEnd) {
    // Only the waits up to the figures and the moment before the first one end with this; drawing,
    // a held Enter and the closing wait do not.
    const char* const leave = " - close the window or Ctrl+Break to leave";
    const struct {
        ProbePoint point;
        std::string title;
    } cases[] = {
        {{Moment::MeshBuilt, 0, 0, 0, 0}, std::string("crown - press Enter to start") + leave},
        {{Moment::WaitForEnter, 1, 0, 0, 0}, std::string("crown - press Enter to start") + leave},
        {{Moment::FrameStart, 1, 1, 0, 0}, "crown - frame 1/25 - Esc ends the run"},
        {{Moment::RowStart, 1, 1, -100, 0}, "crown - frame 1/25 - Esc ends the run"},
        {{Moment::PixelWritten, 1, 1, 5, 17}, "crown - frame 1/25 - Esc ends the run"},
        {{Moment::WaitForEnter, 2, 1, 99, 0},
         std::string("crown - press Enter for frame 2") + leave},
        {{Moment::Pause, 2, 2, 99, 0}, "crown - frame 2/25 paused while Enter is held"},
        {{Moment::FramePrepared, 2, 2, 99, 0}, "crown - frame 2/25 - Esc ends the run"},
        {{Moment::WaitForEnter, 25, 24, 99, 0},
         std::string("crown - press Enter for frame 25") + leave},
        {{Moment::FrameStart, 25, 25, 99, 0}, "crown - frame 25/25 - Esc ends the run"},
        // After the last frame two Enters bring the figures: the frame's wait, then the last.
        {{Moment::WaitForEnter, 26, 25, 99, 0},
         std::string("crown - press Enter twice for the figures") + leave},
        {{Moment::WaitForEnter, 27, 25, 99, 0},
         std::string("crown - press Enter for the figures") + leave},
        {{Moment::Statistics, 27, 25, 99, 0}, "crown - press Enter to quit"},
        {{Moment::WaitForEnter, 28, 25, 99, 0}, "crown - press Enter to quit"},
    };
    for (const auto& c : cases) {
        // Row and pixel values must not reach the title: the start of frame 1, its row -100 and a
        // pixel in row 5 all read "frame 1/25".
        const ProgramStep step = StepAt(c.point);
        EXPECT_EQ(WindowTitle(step, "", ""), c.title);
        // Each step in the table must survive packing unchanged, its stage and its number alike.
        EXPECT_EQ(Unpacked(Packed(step)), step);
    }
}

TEST(WindowTitle, ANoticeStandsInForTheStepAndARecordingIsNamed) {
    const ProgramStep drawing{ProgramStage::Drawing, 3};
    EXPECT_EQ(WindowTitle(drawing, "", "run.gif"),
              "crown - frame 3/25 - Esc ends the run - recording run.gif");
    // The notice replaces the whole step text, the Esc hint included; only the "crown - " prefix
    // stays.
    EXPECT_EQ(WindowTitle(drawing, "saved crown-1.png", ""), "crown - saved crown-1.png");
    // A recording's name is appended last, whether a step or a notice precedes it.
    EXPECT_EQ(WindowTitle(drawing, "saved crown-1.png", "run.gif"),
              "crown - saved crown-1.png - recording run.gif");
    // The notice of F12, from the line it writes on standard error.
    const struct {
        const char* line;
        // A saved path is cut to its file name, but a failure keeps everything after "crown: ", so
        // the slash in "/x" must not shorten it.
        const char* notice;
    } shots[] = {
        {"crown: screenshot /home/a/Pictures/crown/crown-2027-01-03-101500-1.png",
         "saved crown-2027-01-03-101500-1.png"},
        {"crown: screenshot crown-1.png", "saved crown-1.png"},
        {"crown: no screenshot: cannot create the folder /x: Permission denied",
         "no screenshot: cannot create the folder /x: Permission denied"},
    };
    for (const auto& shot : shots) EXPECT_EQ(ScreenshotNotice(shot.line), shot.notice);
}

}  // namespace
