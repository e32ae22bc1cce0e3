#pragma once

#include <charconv>
#include <optional>
#include <string_view>

// A whole number in decimal, all of the text, within low..high; nothing else is accepted.
inline std::optional<int> ParseWholeNumber(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}
