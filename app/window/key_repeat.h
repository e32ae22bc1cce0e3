#pragma once

#include <SDL_events.h>

// Which key-downs that SDL marks as its repeat are new presses. Under X11, SDL takes a release
// followed within two milliseconds by a press of the same key for the server's auto-repeat: it
// holds the release back and marks the press a repeat. Keys typed quickly, or by a program,
// come that close, and F12 pressed twenty times then saved a handful of pictures. The server
// itself tells them apart: its auto-repeat sends presses without releases between them. So the
// window watches the server's own key events (SDL's system events), which SDL queues just before
// the key-downs it makes of them.
struct KeyRepeats {
    bool down[256] = {};            // by X key code, as the server last said
    bool lastPressAfterUp = false;  // the server's last key press followed that key's release
};

// Lets SDL queue the server's own events, which the window then gives to SeeSystemEvent.
void WatchServerKeys();
// Follows a system event: the server's key presses and releases.
void SeeSystemEvent(KeyRepeats& repeats, const SDL_SysWMEvent& event);
// Whether a key-down SDL marked as a repeat is a new press, its release held back by SDL.
// Called once for each key-down.
bool HeldBackRelease(KeyRepeats& repeats, const SDL_KeyboardEvent& key);
