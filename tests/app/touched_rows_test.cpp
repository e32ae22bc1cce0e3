// What the monitor is told to look at: the rows the program casts between its row and pixel
// moments, the whole screen after any other moment.
#include "app/window/touched_rows.h"

#include <gtest/gtest.h>

namespace {

using platform::Moment;
using platform::ProbePoint;

// Centred rows run from -100 to 99 and screen rows from 0 to 199, so row -98 is screen row 2. The
// start of a row also touches the row before it, whose last pixels may have come after the last
// look: row 99 gives 198 to 199.
TEST(TouchedRows, RowsCastSinceTheLastLookAndTheWholeScreenOtherwise) {
    TouchedRows rows;
    const struct {
        ProbePoint point;
        bool look;  // take after this moment
        TouchedRows::Touched expected;
        const char* what;
    } steps[] = {
        {{Moment::MeshBuilt}, true, {true, 0, -1}, "the start: the whole screen"},
        {{Moment::FramePrepared, 1, 1}, false, {}, ""},
        {{Moment::RowStart, 1, 1, -100}, true, {true, 0, 0}, "cleared and drawn: whole"},
        {{Moment::PixelWritten, 1, 1, -100, 1}, true, {false, 0, 0}, "a pixel of screen row 0"},
        {{Moment::RowStart, 1, 1, -99}, false, {}, ""},
        {{Moment::RowStart, 1, 1, -98}, false, {}, ""},
        {{Moment::PixelWritten, 1, 1, -98, 1},
         true,
         {false, 0, 2},
         "the end of row 0, rows 1 and 2"},
        {{Moment::RowStart, 1, 1, 99}, true, {false, 198, 199}, "the last row and the one before"},
        {{Moment::RowStart, 1, 1, 99}, false, {}, ""},
        {{Moment::WaitForEnter, 2, 1, 99}, true, {true, 198, 199}, "a wait: whole"},
        {{Moment::Statistics, 27}, false, {}, ""},
    };
    for (const auto& step : steps) {
        rows.See(step.point);
        // Moments without a look pile up until the next Take, which reports them together and
        // starts afresh.
        if (!step.look) continue;
        const TouchedRows::Touched touched = rows.Take();
        EXPECT_EQ(touched.whole, step.expected.whole) << step.what;
        // When the whole screen is touched, the row numbers in the table are not compared.
        if (!touched.whole) {
            EXPECT_EQ(touched.first, step.expected.first) << step.what;
            EXPECT_EQ(touched.last, step.expected.last) << step.what;
        }
    }
    EXPECT_TRUE(rows.Take().whole);  // the statistics
    const TouchedRows::Touched nothing = rows.Take();
    EXPECT_FALSE(nothing.whole);
    // A first row beyond the last one means an empty range: the Take before this one left nothing
    // to report.
    EXPECT_GT(nothing.first, nothing.last);
}

}  // namespace
