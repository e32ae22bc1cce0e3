/*
 * Carries the host's calls into the page's script through EM_JS functions, which turn C pointers
 * into array views or strings on the way. The screen goes over as subarray views of the program's
 * own memory, not as copies, so a page that draws later must copy the bytes first or it sees what
 * the memory holds by then. The sleep and the wait for a key suspend the program; the other calls
 * return when the page's function does.
 */
#include "app/web/page_bridge.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, crown_page_show, (const uint8_t* pixels, const uint8_t* palette, int now), {
    Module.crownPage.show(HEAPU8.subarray(pixels, pixels + 64000),
                          HEAPU8.subarray(palette, palette + 768), now !== 0);
});
EM_JS(void, crown_page_state, (const char* state, int wait, int frame, const char* text), {
    Module.crownPage.state(UTF8ToString(state), wait, frame, UTF8ToString(text));
});
EM_JS(void, crown_page_console, (const char* text), {
    Module.crownPage.console(UTF8ToString(text));
});
EM_JS(void, crown_page_end, (int code, const char* line1, const char* line2, double seconds,
                             int frames), {
    Module.crownPage.end(code, UTF8ToString(line1), UTF8ToString(line2), seconds, frames);
});
// A timer for a wait of a millisecond or more; a message to itself for less, which comes at
// once, without the timers' clamp of a few milliseconds.
EM_JS(void, crown_page_sleep, (double milliseconds), {
    return Asyncify.handleSleep(function(wakeUp) {
        // handleSleep unwinds the program's stack and restores it once wakeUp is called; until
        // then the program stays suspended.
        Module.crownPage.sleep(milliseconds, wakeUp);
    });
});
EM_JS(void, crown_page_wait_key, (), {
    return Asyncify.handleSleep(function(wakeUp) {
        Module.crownPage.waitForKey(wakeUp);
    });
});
// clang-format on

void PageShow(const uint8_t* pixels, const uint8_t* palette, bool now) {
    crown_page_show(pixels, palette, now ? 1 : 0);
}

void PageState(const char* state, int wait, int frame, const char* text) {
    crown_page_state(state, wait, frame, text);
}

void PageConsole(const char* text) {
    crown_page_console(text);
}

void PageEnd(int code, const char* line1, const char* line2, double renderSeconds, int frames) {
    crown_page_end(code, line1, line2, renderSeconds, frames);
}

void PageSleep(double milliseconds) {
    crown_page_sleep(milliseconds);
}

void PageWaitForKey() {
    crown_page_wait_key();
}
