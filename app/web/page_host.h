#pragma once

// The web page's host: the program on the page's own thread, which it gives back to the page
// (Asyncify) in the keyboard's feed before a wait, to sleep for the pace and to show the screen
// at row and frame starts. The page's script calls these.
extern "C" {
// Runs the program once, paced at `figure` (the second statistics figure of a period machine;
// 0: at full speed), with the program's own rows when `literal`, its clock frozen at `clock`
// hundredths of a second after midnight (as crown --clock) or, for -1, the time of day.
// Returns its exit code.
int crown_page_run(int figure, int literal, int clock);
// A new pace for the run under way (or the next), from its next moment on.
void crown_page_set_pace(int figure);
// The figure of a run that lasts a minute: the page's default pace.
int crown_page_minute_figure();
// Keys, as the window's: a press with its make code and character (0 for none), a release, a
// Ctrl+Break.
void crown_page_press(int make, int character);
void crown_page_release(int make);
void crown_page_break();
}
