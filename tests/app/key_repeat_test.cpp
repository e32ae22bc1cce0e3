// The X server's own key events tell a new press from its auto-repeat where SDL guesses by time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

// After GoogleTest: the X headers define None and Bool as macros.
#include <SDL_syswm.h>

#include "app/window/key_repeat.h"

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)

constexpr unsigned F12 = 96;  // its X key code on an evdev server
constexpr unsigned Enter = 36;

// One step: the server's event for a key ('p'ress, 'r'elease), or a key-down from SDL ('d' for
// a press, 'D' for one SDL marks as its repeat) with whether it is a new press.
struct Step {
    char what;
    unsigned key;
    bool newPress;
};

void Server(KeyRepeats& repeats, int type, unsigned key) {
    SDL_SysWMmsg message{};
    message.subsystem = SDL_SYSWM_X11;
    message.msg.x11.event.type = type;
    message.msg.x11.event.xkey.keycode = key;
    SDL_SysWMEvent event{};
    event.type = SDL_SYSWMEVENT;
    event.msg = &message;
    SeeSystemEvent(repeats, event);
}

TEST(KeyRepeats, APressAfterTheServersReleaseIsNewWhateverSdlSays) {
    const struct {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"a press", {{'p', F12, false}, {'d', F12, false}}},
        {"two quick presses, the release held back by SDL",
         {{'p', F12, false},
          {'d', F12, false},
          {'r', F12, false},
          {'p', F12, false},
          {'D', F12, true}}},
        {"the server's auto-repeat",
         {{'p', F12, false},
          {'d', F12, false},
          {'p', F12, false},
          {'D', F12, false},
          {'p', F12, false},
          {'D', F12, false}}},
        {"another key released between",
         {{'p', F12, false},
          {'d', F12, false},
          {'p', Enter, false},
          {'r', Enter, false},
          {'p', F12, false},
          {'D', F12, false}}},
        {"a repeat with no event of the server's before it",
         {{'p', F12, false},
          {'d', F12, false},
          {'r', F12, false},
          {'p', F12, false},
          {'D', F12, true},
          {'D', F12, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeyRepeats repeats;
        for (const Step& step : c.steps) {
            if (step.what == 'p') Server(repeats, KeyPress, step.key);
            if (step.what == 'r') Server(repeats, KeyRelease, step.key);
            if (step.what == 'd' || step.what == 'D') {
                SDL_KeyboardEvent key{};
                key.type = SDL_KEYDOWN;
                key.repeat = step.what == 'D';
                EXPECT_EQ(HeldBackRelease(repeats, key), step.newPress);
            }
        }
    }
}

#endif

}  // namespace
