#pragma once

#include <cstdint>

// What the page's script does for the program's host: the only part of the web build that
// knows the page. The page defines Module.crownPage with these calls (site/page.js).

// Draws the screen (64,000 pixel bytes, then the DAC's 768 six-bit components) on the canvas:
// at once when `now`, else at the page's next animation frame.
void PageShow(const uint8_t* pixels, const uint8_t* palette, bool now);
// Says what the program is doing or waits for: `state` for the page's scripts ("wait",
// "frame", "paused", "figures", "ended"), `text` for people.
void PageState(const char* state, int wait, int frame, const char* text);
// Text the program wrote to its console.
void PageConsole(const char* text);
// The run is over: its exit code, the two statistics lines (empty before the end screen) and
// the time spent rendering.
void PageEnd(int code, const char* line1, const char* line2, double renderSeconds, int frames);
// Gives the page its thread back for `milliseconds` (0: only for the events waiting now): the
// program's stack is kept meanwhile (Asyncify), and the page's events run.
void PageSleep(double milliseconds);
// Gives the page its thread back until its next key or tap.
void PageWaitForKey();
