/*
 * Reduces the X server's key events to one flag, set at each press and cleared by the key-down
 * that reads it, so it describes the latest press only.
 */
#include "app/window/key_repeat.h"

#include <SDL_syswm.h>

void WatchServerKeys() {
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void SeeSystemEvent(KeyRepeats& repeats, const SDL_SysWMEvent& event) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (event.msg == nullptr || event.msg->subsystem != SDL_SYSWM_X11) return;
    const XEvent& x = event.msg->msg.x11.event;
    if (x.type != KeyPress && x.type != KeyRelease) return;
    const unsigned code = x.xkey.keycode & 0xFF;
    if (x.type == KeyPress) {
        // Must read down before the next line sets it: release, press, press gives true, then
        // false for the auto-repeat.
        repeats.lastPressAfterUp = !repeats.down[code];
        repeats.down[code] = true;
    } else {
        repeats.down[code] = false;
    }
#else
    (void)repeats;
    (void)event;
#endif
}

bool HeldBackRelease(KeyRepeats& repeats, const SDL_KeyboardEvent& key) {
    const bool afterUp = repeats.lastPressAfterUp;
    repeats.lastPressAfterUp = false;
    return key.repeat != 0 && afterUp;
}
