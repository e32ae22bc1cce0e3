#pragma once

#include <cstdint>
#include <string_view>

namespace platform {
struct Machine;
}

void SetDacEntry(platform::Machine& machine, uint8_t index, uint8_t red, uint8_t green,
                 uint8_t blue);
// The text at (x, y) over a box of colour 0 the size of the text, under the justification in
// force; the fill settings are restored afterwards.
void DrawBoxedText(platform::Machine& machine, int16_t x, int16_t y, std::string_view text);
int16_t DetectSvga256();
// Opens the 320 x 200 x 256 screen through the svga256 driver. Ends the program with
// "Error installing TestDriver" and exit code 1 when the driver cannot be registered.
void OpenGraphics(platform::Machine& machine, int16_t mode, std::string_view driverPath);
// Returns once the display is in vertical retrace.
void WaitVerticalRetrace(platform::Machine& machine);
