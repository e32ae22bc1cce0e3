#pragma once

#include <SDL_scancode.h>

#include <cstdint>

// What a key of the host's keyboard means to the PC: the set-1 scan code it leaves in port 60h
// and the character the BIOS puts into the key buffer. Keys are taken by their physical place
// (SDL scancodes), and characters follow the BIOS's own US table, as under DOS without a
// keyboard driver: the program only ever looks at Enter and Ctrl+C, so the layout never
// matters to it.

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool capsLock = false;
    bool numLock = false;
};

// The make code in port 60h after the key is pressed; its release leaves make | 80h. Keys sent
// with an E0 prefix (keypad Enter, right Ctrl, the cursor block) give the byte after E0, which
// is the last one the port keeps. 0: a key the host does not pass on.
uint8_t MakeCode(SDL_Scancode key);

// The character the key adds to the key buffer, 0 for none (modifiers, function and cursor
// keys, anything with Alt). Enter gives CR, Ctrl+letter the control code (Ctrl+C is 03h).
char KeyCharacter(SDL_Scancode key, KeyModifiers modifiers);

enum class KeyRoute {
    Ignore,            // nothing reaches the program
    Press,             // PressKey(code, character)
    ToggleFullscreen,  // Alt+Enter: the window's own key, the program never sees it
    Break,             // Ctrl+Break (Ctrl+Pause)
    Screenshot,        // F12, with any modifiers: the window's own key too
};

struct KeyDecision {
    KeyRoute route;
    uint8_t code;
    char character;
};

// What a key-down event does; `repeat` marks the host's auto-repeat, which the PC's typematic
// sends as further presses.
KeyDecision RouteKeyDown(SDL_Scancode key, KeyModifiers modifiers, bool repeat);
