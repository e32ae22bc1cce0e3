/*
 * Converts code page 437 text to UTF-8 by looking up each byte from 0x80 up and encoding the
 * result.
 */
#include "app/headless/cp437.h"

#include <cstdint>

#include "platform/code_page_437.h"

namespace {

// Writes one to three bytes by the size of the code: U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, char16_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::string Cp437ToUtf8(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative indexes without this cast.
        const auto byte = static_cast<uint8_t>(c);
        // Control bytes stay themselves; the rest are the characters the screen shows.
        AppendUtf8(out, byte < 0x80 ? char16_t{byte} : platform::CodePage437[byte]);
    }
    return out;
}
