/*
 * Checks how a key press from SDL becomes what a PC program would see: a make code, a character,
 * or an action of the window itself. MakeCode looks at the key alone and KeyCharacter at the key
 * with the held modifiers, while RouteKeyDown also takes the repeat flag and decides whether the
 * press reaches the program at all. The tests take these in that order, so a failure in the first
 * ones usually explains one in the routes. All cases are tables of plain values, and no window or
 * keyboard is needed.
 */
#include "app/window/scan_map.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <string_view>

namespace {

// Turns a short text into modifiers, one capital letter each: "SK" is Shift with Caps Lock, and an
// empty text is none. Other letters are ignored, so a typing slip in a table reads as a modifier
// not held.
KeyModifiers Mods(std::string_view held) {
    KeyModifiers m;
    m.shift = held.find('S') != std::string_view::npos;
    m.ctrl = held.find('C') != std::string_view::npos;
    m.alt = held.find('A') != std::string_view::npos;
    m.capsLock = held.find('K') != std::string_view::npos;
    m.numLock = held.find('N') != std::string_view::npos;
    return m;
}

// Takes lowercase letters only. SDL numbers its letters in alphabetical order without gaps, so 'c'
// is SDL_SCANCODE_A + 2.
SDL_Scancode Letter(char c) {
    return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a'));
}

// The letter and digit rows of the PC keyboard, in make-code order.
TEST(ScanMap, KeyboardRowsFollowTheSetOneOrder) {
    // Codes rise by one along a row from its `first`: 'e', third in the top row, is 0x10 + 2 =
    // 0x12.
    const struct {
        std::string_view keys;
        uint8_t first;
    } rows[] = {{"qwertyuiop", 0x10}, {"asdfghjkl", 0x1E}, {"zxcvbnm", 0x2C}};
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.keys.size(); ++i) {
            EXPECT_EQ(MakeCode(Letter(row.keys[i])), row.first + i) << row.keys[i];
        }
    }
    // Digit 1 has make code 2 and digit 9 has 0x0A. Zero stands after nine on the keyboard, so it
    // comes next with 0x0B and is checked apart.
    for (int digit = 1; digit <= 9; ++digit) {
        EXPECT_EQ(MakeCode(static_cast<SDL_Scancode>(SDL_SCANCODE_1 + digit - 1)), 1 + digit);
    }
    EXPECT_EQ(MakeCode(SDL_SCANCODE_0), 0x0B);
}

// What the program reads from port 60h: Esc and Enter, from either Enter key. A release sets
// the high bit, so no make code may have it; keys the PC keyboard lacks give none.
TEST(ScanMap, MakeCodesThePortCanCarry) {
    EXPECT_EQ(MakeCode(SDL_SCANCODE_ESCAPE), 0x01);
    EXPECT_EQ(MakeCode(SDL_SCANCODE_RETURN), 0x1C);
    EXPECT_EQ(MakeCode(SDL_SCANCODE_KP_ENTER), 0x1C);  // E0 1C: the port keeps 1C
    for (const SDL_Scancode key :
         {SDL_SCANCODE_PAUSE, SDL_SCANCODE_PRINTSCREEN, SDL_SCANCODE_F13, SDL_SCANCODE_UNKNOWN}) {
        EXPECT_EQ(MakeCode(key), 0) << SDL_GetScancodeName(key);
    }
    // Goes through every number, those SDL gives no key included, so MakeCode must cope with gaps.
    for (int key = 0; key < SDL_NUM_SCANCODES; ++key) {
        EXPECT_LT(MakeCode(static_cast<SDL_Scancode>(key)), 0x80) << key;
    }
}

TEST(ScanMap, LettersWithShiftCapsLockAndCtrl) {
    for (char c = 'a'; c <= 'z'; ++c) {
        const SDL_Scancode key = Letter(c);
        const char upper = static_cast<char>(c - 'a' + 'A');
        EXPECT_EQ(KeyCharacter(key, Mods("")), c);
        EXPECT_EQ(KeyCharacter(key, Mods("S")), upper);
        EXPECT_EQ(KeyCharacter(key, Mods("K")), upper);
        // Shift and Caps Lock cancel each other out.
        EXPECT_EQ(KeyCharacter(key, Mods("SK")), c);
        // Ctrl gives the letter's place in the alphabet, so 'c' gives 3.
        EXPECT_EQ(KeyCharacter(key, Mods("C")), c - 'a' + 1) << c;
        EXPECT_EQ(KeyCharacter(key, Mods("A")), 0);
    }
}

TEST(ScanMap, CharactersOfOtherKeys) {
    // A character of 0 means that the key types nothing. Caps Lock leaves digits alone, while on
    // the keypad Shift and Num Lock cancel out: either one alone gives '7', both or neither give
    // 0.
    const struct {
        SDL_Scancode key;
        const char* held;
        char character;
    } cases[] = {
        {SDL_SCANCODE_RETURN, "", '\r'},     {SDL_SCANCODE_RETURN, "S", '\r'},
        {SDL_SCANCODE_KP_ENTER, "", '\r'},   {SDL_SCANCODE_RETURN, "C", '\n'},
        {SDL_SCANCODE_ESCAPE, "", 0x1B},     {SDL_SCANCODE_BACKSPACE, "", 0x08},
        {SDL_SCANCODE_BACKSPACE, "C", 0x7F}, {SDL_SCANCODE_TAB, "", '\t'},
        {SDL_SCANCODE_SPACE, "", ' '},       {SDL_SCANCODE_1, "S", '!'},
        {SDL_SCANCODE_1, "K", '1'},          {SDL_SCANCODE_0, "S", ')'},
        {SDL_SCANCODE_MINUS, "C", 0x1F},     {SDL_SCANCODE_APOSTROPHE, "S", '"'},
        {SDL_SCANCODE_KP_7, "", 0},          {SDL_SCANCODE_KP_7, "N", '7'},
        {SDL_SCANCODE_KP_7, "NS", 0},        {SDL_SCANCODE_KP_7, "S", '7'},
        {SDL_SCANCODE_KP_PERIOD, "N", '.'},  {SDL_SCANCODE_KP_MULTIPLY, "", '*'},
        {SDL_SCANCODE_KP_DIVIDE, "", '/'},   {SDL_SCANCODE_F1, "", 0},
        {SDL_SCANCODE_LSHIFT, "S", 0},       {SDL_SCANCODE_UP, "", 0},
        {SDL_SCANCODE_RETURN, "A", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyCharacter(c.key, Mods(c.held)), c.character)
            << SDL_GetScancodeName(c.key) << " with '" << c.held << "'";
    }
}

TEST(ScanMap, RoutesOfKeyPresses) {
    // A held key goes on reaching the program as repeated presses, but the window's own actions
    // count only once: otherwise holding Alt+Enter would keep switching full screen on and off.
    const struct {
        SDL_Scancode key;
        const char* held;
        bool repeat;
        KeyRoute route;
        uint8_t code;
        char character;
    } cases[] = {
        {SDL_SCANCODE_RETURN, "", false, KeyRoute::Press, 0x1C, '\r'},
        {SDL_SCANCODE_RETURN, "", true, KeyRoute::Press, 0x1C, '\r'},  // typematic
        {SDL_SCANCODE_ESCAPE, "", true, KeyRoute::Press, 0x01, 0x1B},
        {SDL_SCANCODE_C, "C", false, KeyRoute::Press, 0x2E, 0x03},
        {SDL_SCANCODE_LCTRL, "C", false, KeyRoute::Press, 0x1D, 0},
        {SDL_SCANCODE_RETURN, "A", false, KeyRoute::ToggleFullscreen, 0, 0},
        {SDL_SCANCODE_KP_ENTER, "A", false, KeyRoute::ToggleFullscreen, 0, 0},
        {SDL_SCANCODE_RETURN, "A", true, KeyRoute::Ignore, 0, 0},
        {SDL_SCANCODE_PAUSE, "C", false, KeyRoute::Break, 0, 0},
        {SDL_SCANCODE_PAUSE, "C", true, KeyRoute::Ignore, 0, 0},
        {SDL_SCANCODE_PAUSE, "", false, KeyRoute::Ignore, 0, 0},
        {SDL_SCANCODE_PRINTSCREEN, "", false, KeyRoute::Ignore, 0, 0},
        {SDL_SCANCODE_F12, "", false, KeyRoute::Screenshot, 0, 0},
        {SDL_SCANCODE_F12, "SCA", false, KeyRoute::Screenshot, 0, 0},
        {SDL_SCANCODE_F12, "", true, KeyRoute::Ignore, 0, 0},  // held: one picture
        {SDL_SCANCODE_F11, "", false, KeyRoute::Press, 0x57, 0},
    };
    for (const auto& c : cases) {
        const KeyDecision decision = RouteKeyDown(c.key, Mods(c.held), c.repeat);
        SCOPED_TRACE(testing::Message() << SDL_GetScancodeName(c.key) << " with '" << c.held << "'"
                                        << (c.repeat ? " repeated" : ""));
        EXPECT_EQ(decision.route, c.route);
        // Code and character are compared for presses only; the zeros in the other rows just fill
        // the table.
        if (c.route == KeyRoute::Press) {
            EXPECT_EQ(decision.code, c.code);
            EXPECT_EQ(decision.character, c.character);
        }
    }
}

}  // namespace
