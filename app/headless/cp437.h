#pragma once

#include <string>
#include <string_view>

// The screen font's characters (code page 437) as UTF-8 text for a terminal.
std::string Cp437ToUtf8(std::string_view text);
