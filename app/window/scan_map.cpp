/*
 * Turns a host key event into a decision for the window loop: a press with scan code and
 * character, a window command, a break or nothing. Lookups go through one constant table, searched
 * by SDL scancode. RouteKeyDown picks out the window's own keys and Pause first, then takes the
 * code from MakeCode and the character from KeyCharacter. No state is kept between calls, so
 * modifiers and auto-repeat must come in with each event.
 */
#include "app/window/scan_map.h"

namespace {

// Chooses how KeyCharacter combines Shift with the lock keys. It has no say when Alt or Ctrl is
// held, since those are settled before the kind is looked at.
enum class Kind : uint8_t {
    Plain,   // character from the normal or shifted column
    Letter,  // Caps Lock flips the case too
    Keypad,  // digit or point only with Num Lock (Shift inverts it), else a cursor key
};

// One host key with what it sends to the PC. A 0 in a character column means the key adds no
// character in that state, though its scan code still counts. Rows are filled by position, so the
// field order must match the table.
struct KeyEntry {
    SDL_Scancode key;
    // Never 0 in the table, as MakeCode returns 0 for a key that has no row. Two keys may share a
    // code: Enter and keypad Enter both have 1Ch.
    uint8_t make;
    char normal;
    char shifted;
    char control;  // with Ctrl held
    Kind kind;
};

// The keys of the PC's 102-key keyboard with the BIOS's US characters.
constexpr KeyEntry Keys[] = {
    {SDL_SCANCODE_ESCAPE, 0x01, 0x1B, 0x1B, 0x1B, Kind::Plain},
    {SDL_SCANCODE_1, 0x02, '1', '!', 0, Kind::Plain},
    {SDL_SCANCODE_2, 0x03, '2', '@', 0, Kind::Plain},  // Ctrl+2 is NUL, which no buffer keeps
    {SDL_SCANCODE_3, 0x04, '3', '#', 0, Kind::Plain},
    {SDL_SCANCODE_4, 0x05, '4', '$', 0, Kind::Plain},
    {SDL_SCANCODE_5, 0x06, '5', '%', 0, Kind::Plain},
    {SDL_SCANCODE_6, 0x07, '6', '^', 0x1E, Kind::Plain},
    {SDL_SCANCODE_7, 0x08, '7', '&', 0, Kind::Plain},
    {SDL_SCANCODE_8, 0x09, '8', '*', 0, Kind::Plain},
    {SDL_SCANCODE_9, 0x0A, '9', '(', 0, Kind::Plain},
    {SDL_SCANCODE_0, 0x0B, '0', ')', 0, Kind::Plain},
    {SDL_SCANCODE_MINUS, 0x0C, '-', '_', 0x1F, Kind::Plain},
    {SDL_SCANCODE_EQUALS, 0x0D, '=', '+', 0, Kind::Plain},
    {SDL_SCANCODE_BACKSPACE, 0x0E, 0x08, 0x08, 0x7F, Kind::Plain},
    {SDL_SCANCODE_TAB, 0x0F, 0x09, 0, 0, Kind::Plain},  // Shift+Tab and Ctrl+Tab are extended
    {SDL_SCANCODE_Q, 0x10, 'q', 'Q', 0x11, Kind::Letter},
    {SDL_SCANCODE_W, 0x11, 'w', 'W', 0x17, Kind::Letter},
    {SDL_SCANCODE_E, 0x12, 'e', 'E', 0x05, Kind::Letter},
    {SDL_SCANCODE_R, 0x13, 'r', 'R', 0x12, Kind::Letter},
    {SDL_SCANCODE_T, 0x14, 't', 'T', 0x14, Kind::Letter},
    {SDL_SCANCODE_Y, 0x15, 'y', 'Y', 0x19, Kind::Letter},
    {SDL_SCANCODE_U, 0x16, 'u', 'U', 0x15, Kind::Letter},
    {SDL_SCANCODE_I, 0x17, 'i', 'I', 0x09, Kind::Letter},
    {SDL_SCANCODE_O, 0x18, 'o', 'O', 0x0F, Kind::Letter},
    {SDL_SCANCODE_P, 0x19, 'p', 'P', 0x10, Kind::Letter},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A, '[', '{', 0x1B, Kind::Plain},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B, ']', '}', 0x1D, Kind::Plain},
    {SDL_SCANCODE_RETURN, 0x1C, '\r', '\r', '\n', Kind::Plain},
    {SDL_SCANCODE_LCTRL, 0x1D, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_A, 0x1E, 'a', 'A', 0x01, Kind::Letter},
    {SDL_SCANCODE_S, 0x1F, 's', 'S', 0x13, Kind::Letter},
    {SDL_SCANCODE_D, 0x20, 'd', 'D', 0x04, Kind::Letter},
    {SDL_SCANCODE_F, 0x21, 'f', 'F', 0x06, Kind::Letter},
    {SDL_SCANCODE_G, 0x22, 'g', 'G', 0x07, Kind::Letter},
    {SDL_SCANCODE_H, 0x23, 'h', 'H', 0x08, Kind::Letter},
    {SDL_SCANCODE_J, 0x24, 'j', 'J', 0x0A, Kind::Letter},
    {SDL_SCANCODE_K, 0x25, 'k', 'K', 0x0B, Kind::Letter},
    {SDL_SCANCODE_L, 0x26, 'l', 'L', 0x0C, Kind::Letter},
    {SDL_SCANCODE_SEMICOLON, 0x27, ';', ':', 0, Kind::Plain},
    {SDL_SCANCODE_APOSTROPHE, 0x28, '\'', '"', 0, Kind::Plain},
    {SDL_SCANCODE_GRAVE, 0x29, '`', '~', 0, Kind::Plain},
    {SDL_SCANCODE_LSHIFT, 0x2A, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_BACKSLASH, 0x2B, '\\', '|', 0x1C, Kind::Plain},
    {SDL_SCANCODE_NONUSHASH, 0x2B, '\\', '|', 0x1C, Kind::Plain},  // same key, ISO name
    {SDL_SCANCODE_Z, 0x2C, 'z', 'Z', 0x1A, Kind::Letter},
    {SDL_SCANCODE_X, 0x2D, 'x', 'X', 0x18, Kind::Letter},
    {SDL_SCANCODE_C, 0x2E, 'c', 'C', 0x03, Kind::Letter},
    {SDL_SCANCODE_V, 0x2F, 'v', 'V', 0x16, Kind::Letter},
    {SDL_SCANCODE_B, 0x30, 'b', 'B', 0x02, Kind::Letter},
    {SDL_SCANCODE_N, 0x31, 'n', 'N', 0x0E, Kind::Letter},
    {SDL_SCANCODE_M, 0x32, 'm', 'M', 0x0D, Kind::Letter},
    {SDL_SCANCODE_COMMA, 0x33, ',', '<', 0, Kind::Plain},
    {SDL_SCANCODE_PERIOD, 0x34, '.', '>', 0, Kind::Plain},
    {SDL_SCANCODE_SLASH, 0x35, '/', '?', 0, Kind::Plain},
    {SDL_SCANCODE_RSHIFT, 0x36, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, '*', '*', 0, Kind::Plain},
    {SDL_SCANCODE_LALT, 0x38, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_SPACE, 0x39, ' ', ' ', ' ', Kind::Plain},
    {SDL_SCANCODE_CAPSLOCK, 0x3A, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_F1, 0x3B, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_F2, 0x3C, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_F3, 0x3D, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_F4, 0x3E, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_F5, 0x3F, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_F6, 0x40, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_F7, 0x41, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_F8, 0x42, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_F9, 0x43, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_F10, 0x44, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_SCROLLLOCK, 0x46, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_KP_7, 0x47, '7', '7', 0, Kind::Keypad},
    {SDL_SCANCODE_KP_8, 0x48, '8', '8', 0, Kind::Keypad},
    {SDL_SCANCODE_KP_9, 0x49, '9', '9', 0, Kind::Keypad},
    {SDL_SCANCODE_KP_MINUS, 0x4A, '-', '-', 0, Kind::Plain},
    {SDL_SCANCODE_KP_4, 0x4B, '4', '4', 0, Kind::Keypad},
    {SDL_SCANCODE_KP_5, 0x4C, '5', '5', 0, Kind::Keypad},
    {SDL_SCANCODE_KP_6, 0x4D, '6', '6', 0, Kind::Keypad},
    {SDL_SCANCODE_KP_PLUS, 0x4E, '+', '+', 0, Kind::Plain},
    {SDL_SCANCODE_KP_1, 0x4F, '1', '1', 0, Kind::Keypad},
    {SDL_SCANCODE_KP_2, 0x50, '2', '2', 0, Kind::Keypad},
    {SDL_SCANCODE_KP_3, 0x51, '3', '3', 0, Kind::Keypad},
    {SDL_SCANCODE_KP_0, 0x52, '0', '0', 0, Kind::Keypad},
    {SDL_SCANCODE_KP_PERIOD, 0x53, '.', '.', 0, Kind::Keypad},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56, '\\', '|', 0, Kind::Plain},
    {SDL_SCANCODE_F11, 0x57, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_F12, 0x58, 0, 0, 0, Kind::Plain},
    // Sent after an E0 prefix.
    {SDL_SCANCODE_KP_ENTER, 0x1C, '\r', '\r', '\n', Kind::Plain},
    {SDL_SCANCODE_RCTRL, 0x1D, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_KP_DIVIDE, 0x35, '/', '/', 0, Kind::Plain},
    {SDL_SCANCODE_RALT, 0x38, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_HOME, 0x47, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_UP, 0x48, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_PAGEUP, 0x49, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_LEFT, 0x4B, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_RIGHT, 0x4D, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_END, 0x4F, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_DOWN, 0x50, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_PAGEDOWN, 0x51, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_INSERT, 0x52, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_DELETE, 0x53, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_LGUI, 0x5B, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_RGUI, 0x5C, 0, 0, 0, Kind::Plain},
    {SDL_SCANCODE_APPLICATION, 0x5D, 0, 0, 0, Kind::Plain},
};

// Linear search that returns the first match, so a second row for the same scancode would never be
// reached. The pointer is into the constant table and stays valid; null means the key has no row.
const KeyEntry* Find(SDL_Scancode key) {
    for (const KeyEntry& entry : Keys) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

// Both Enter keys count, so Alt with either one toggles fullscreen.
bool IsEnter(SDL_Scancode key) {
    return key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER;
}

}  // namespace

// The key-up handler uses this too, so press and release of a key agree on the code.
uint8_t MakeCode(SDL_Scancode key) {
    const KeyEntry* entry = Find(key);
    return entry != nullptr ? entry->make : 0;
}

char KeyCharacter(SDL_Scancode key, KeyModifiers modifiers) {
    const KeyEntry* entry = Find(key);
    // Alt is tested before Ctrl, so Ctrl+Alt+C gives no character, not 03h.
    if (entry == nullptr || modifiers.alt) return 0;
    // Ctrl overrides Shift and the locks: Ctrl+C gives 03h with Caps Lock on or off, and Ctrl with
    // a keypad digit gives 0.
    if (modifiers.ctrl) return entry->control;
    switch (entry->kind) {
        case Kind::Letter:
            // Shift and Caps Lock cancel each other: Q gives 'Q' with either one alone, but 'q'
            // with both or neither.
            return modifiers.shift != modifiers.capsLock ? entry->shifted : entry->normal;
        case Kind::Keypad:
            // With Num Lock on, keypad 7 gives '7', and Shift+7 gives 0 because the key then acts
            // as Home. With Num Lock off it is the other way round. The scan code is 47h in both
            // cases.
            return modifiers.shift != modifiers.numLock ? entry->normal : 0;
        case Kind::Plain:
            break;
    }
    // Reached by plain keys, which ignore the locks: Caps Lock leaves '1' as it is, and Shift
    // makes it '!'.
    return modifiers.shift ? entry->shifted : entry->normal;
}

// The special keys must be tested before the table lookup, since Enter and F12 have rows there and
// would otherwise go to the program as ordinary presses. Decisions other than Press carry 0 for
// both code and character.
KeyDecision RouteKeyDown(SDL_Scancode key, KeyModifiers modifiers, bool repeat) {
    // Held down, the keys toggle once; acting on repeats would flip the window back and forth.
    // Ctrl and Shift are not looked at, so Ctrl+Alt+Enter toggles as well.
    if (IsEnter(key) && modifiers.alt) {
        return {repeat ? KeyRoute::Ignore : KeyRoute::ToggleFullscreen, 0, 0};
    }
    if (key == SDL_SCANCODE_F12) {
        // One picture a press: held, the key repeats nothing.
        return {repeat ? KeyRoute::Ignore : KeyRoute::Screenshot, 0, 0};
    }
    // Pause has no row in the table, so without this branch Ctrl+Pause would end as Ignore and the
    // break would be lost.
    if (key == SDL_SCANCODE_PAUSE) {
        // Pause and Break do not repeat on the PC; Pause alone is left to the host.
        return {modifiers.ctrl && !repeat ? KeyRoute::Break : KeyRoute::Ignore, 0, 0};
    }
    const uint8_t code = MakeCode(key);
    // Only a missing code drops the key. A missing character does not: Shift+Tab goes on as a
    // press with code 0Fh and character 0, and so do the Shift and Ctrl keys themselves with their
    // own codes.
    if (code == 0) return {KeyRoute::Ignore, 0, 0};
    // Repeats are passed on here like first presses, so a held letter sends its code and character
    // again each time.
    return {KeyRoute::Press, code, KeyCharacter(key, modifiers)};
}
