#pragma once

#include <iosfwd>
#include <string_view>

namespace platform {

struct Machine;

// The console the program writes its few messages to.
struct Console {
    std::ostream* out = nullptr;  // null: standard output
};

// Writes the text and a line end: through the attached host, else to the console's stream.
void WriteLine(Machine& machine, std::string_view text);
// Writes the text and a line end to the console's own stream, as a bare machine does.
void WriteConsoleLine(const Console& console, std::string_view text);
// Waits for Enter: reads keys from the buffer until a CR, discarding the line. A Ctrl+Break
// (or Ctrl+C) before or during the wait writes "^C" and ends the program with exit code 255.
void ReadLine(Machine& machine);

}  // namespace platform
