/*
 * Sets palette entries through the DAC ports, draws text on a filled box, starts the graphics mode
 * and waits for the vertical retrace. The box is placed from the current text justification and
 * drawn before the text, which it would otherwise cover. No state is kept here between calls; it
 * all lives in the machine passed in.
 */
#include "support/screen.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/graphics_inline.h"
#include "platform/machine.h"
#include "platform/ports.h"
#include "platform/program_exit.h"
#include "support/reals.h"

using namespace platform;

void SetDacEntry(Machine& machine, uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    // The index goes first; the DAC then takes the three data writes as red, green and blue, in
    // that order.
    OutPort(machine, PortDacWriteIndex, index);
    OutPort(machine, PortDacData, red);
    OutPort(machine, PortDacData, green);
    OutPort(machine, PortDacData, blue);
}

namespace {

// How far the box's far corner lies from (x, y), as a share of the text's size.
Single HorizontalFactor(int16_t justify) {
    switch (justify) {
        case CenterText:
            return 0.5f;
        case RightText:
            return 0.0f;
        default:  // LeftText
            return 1.0f;
    }
}

Single VerticalFactor(int16_t justify) {
    switch (justify) {
        case CenterText:
            return 0.5f;
        case TopText:
            return 1.0f;
        default:  // BottomText
            return 0.0f;
    }
}

}  // namespace

void DrawBoxedText(Machine& machine, int16_t x, int16_t y, std::string_view text) {
    const FillSettings saved = GetFillSettings(machine);
    const TextSettings settings = GetTextSettings(machine);
    SetFillStyle(machine, SolidFill, 0);
    const Single fh = HorizontalFactor(settings.horiz);
    const Single fv = VerticalFactor(settings.vert);
    const int16_t w = TextWidth(machine, text);
    const int16_t h = TextHeight(machine, text);
    // Centred text 80 wide at x = 100 gives ax = 140 and an opposite edge at 60; right-justified
    // text gives 100 and 20.
    const int16_t ax = Low16(x + Round(Ext(w) * Ext(fh)));
    const int16_t ay = Low16(y + Round(Ext(h) * Ext(fv)));
    Bar(machine, ax, ay, Low16(ax - w), Low16(ay - h));
    OutTextXY(machine, x, y, text);
    SetFillStyle(machine, saved.pattern, static_cast<uint8_t>(saved.color));
}

int16_t DetectSvga256() {
    return 0;
}

void OpenGraphics(Machine& machine, int16_t mode, std::string_view driverPath) {
    InstallUserDriver(machine, "svga256", DetectSvga256);
    if (GraphResult(machine) != grOk) {
        WriteLine(machine, "Error installing TestDriver");
        throw ProgramExit{ExitGraphics};
    }
    int16_t driver = Detect;
    int16_t detectedMode = 0;  // filled in by InitGraph, read by nobody
    InitGraph(machine, driver, detectedMode, driverPath);
    SetGraphMode(machine, mode);
}

void WaitVerticalRetrace(Machine& machine) {
    // A retrace already under way ends the wait at once, so two quick calls can return within the
    // same one.
    while ((InPort(machine, PortInputStatus) & StatusVerticalRetrace) == 0) {
        SleepUntilRetrace(machine);
    }
}
