#pragma once

#include <cstdint>
#include <string_view>

// A length-prefixed text of at most 255 characters, kept in place: composing one never
// allocates, so texts can be built inside the frame loop. Characters beyond 255 are dropped.
struct ShortText {
    uint8_t length = 0;
    char chars[255] = {};

    std::string_view View() const { return std::string_view(chars, length); }
    ShortText& Append(std::string_view text) {
        for (const char c : text) {
            if (length == sizeof chars) break;
            chars[length++] = c;
        }
        return *this;
    }
    ShortText& Append(const ShortText& text) { return Append(text.View()); }
};

inline ShortText MakeText(std::string_view text) {
    ShortText result;
    result.Append(text);
    return result;
}
