#pragma once

#include <cstdint>
#include <string_view>

#include "platform/bar_memo.h"
#include "platform/frame_buffer.h"

namespace platform {

struct Machine;

// Error codes of the graphics kernel, as GraphResult reports them.
constexpr int16_t grOk = 0;
constexpr int16_t grNoInitGraph = -1;
constexpr int16_t grNotDetected = -2;
constexpr int16_t grFileNotFound = -3;
constexpr int16_t grInvalidMode = -10;
constexpr int16_t grError = -11;
constexpr int16_t grInvalidFont = -13;

constexpr int16_t Detect = 0;

constexpr int16_t EmptyFill = 0;
constexpr int16_t SolidFill = 1;

constexpr int16_t DefaultFont = 0;
constexpr int16_t HorizDir = 0;
constexpr int16_t LeftText = 0;
constexpr int16_t CenterText = 1;
constexpr int16_t RightText = 2;
constexpr int16_t BottomText = 0;
constexpr int16_t TopText = 2;

constexpr int MaxUserDrivers = 10;
constexpr int16_t FirstUserDriver = 11;  // driver numbers of registered drivers start here

using DetectFunction = int16_t (*)();

struct FillSettings {
    int16_t pattern;
    int16_t color;
};

struct TextSettings {
    int16_t font;
    int16_t direction;
    int16_t charSize;
    int16_t horiz;
    int16_t vert;
};

struct UserDriver {
    char name[9];  // at most 8 characters, as in a DOS file name
    DetectFunction detect;
};

// The graphics kernel's state. Only the program's thread touches it.
struct GraphicsKernel {
    bool displayPresent = true;  // false when the host has no screen to show
    UserDriver drivers[MaxUserDrivers] = {};
    int driverCount = 0;
    int16_t result = grOk;
    bool open = false;
    int16_t driver = 0;
    int16_t mode = 0;
    // Drawing state (set to the defaults when a mode is entered).
    uint8_t color = 0;
    uint8_t backgroundColor = 0;
    FillSettings fill = {};
    TextSettings text = {};
    int16_t currentX = 0;
    int16_t currentY = 0;
    BarMemo memo;
};

// Registers a driver by name with its detect callback; returns its driver number, or a negative
// error code (also left in GraphResult) when the table is full.
int16_t InstallUserDriver(Machine& machine, std::string_view name, DetectFunction detect);
// The last error code; reading it resets it to grOk.
int16_t GraphResult(Machine& machine);
// With Detect, asks the registered detect callbacks in registration order; the first answer of
// 0 or more selects that driver and mode. The drivers are built in, so `path` only names where
// a file-loading kernel would look. On failure the screen stays closed and GraphResult tells why.
void InitGraph(Machine& machine, int16_t& driver, int16_t& mode, std::string_view path);
void SetGraphMode(Machine& machine, int16_t mode);
void CloseGraph(Machine& machine);

// Everything below needs an open screen: while it is closed, the first call writes
// "BGI Error: Graphics not initialized (use InitGraph)" and ends the program with exit code 1.
// So do the colour, fill and text settings, Bar and OutTextXY, in graphics_inline.h.
void SetColor(Machine& machine, uint8_t color);
void ClearDevice(Machine& machine);
void PutPixel(Machine& machine, int16_t x, int16_t y, uint8_t color);
void MoveTo(Machine& machine, int16_t x, int16_t y);
void LineTo(Machine& machine, int16_t x, int16_t y);
void Line(Machine& machine, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void Rectangle(Machine& machine, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void SetTextStyle(Machine& machine, int16_t font, int16_t direction, int16_t charSize);
void SetTextJustify(Machine& machine, int16_t horiz, int16_t vert);

// Lines worked out before they are drawn, by a caller that knows them ahead: the pixels that a
// run of MoveTo and LineTo calls would light, and the writes they would make. Drawing the sketch
// sets those pixels to the current colour at once, and leaves the current point, the write
// count and a waiting bar as the calls themselves would: the bytes between the first pixel
// and the last are all that differ, and nothing reads them there.
// What a sketch's calls leave besides the pixels they light.
struct SketchCalls {
    uint64_t writes = 0;                 // pixels written, each time it is written
    int count = 0;                       // MoveTo and LineTo calls
    int lines = 0;                       // LineTo calls
    bool fromOrigin = false;             // a line before any move: drawn from (0, 0)
    int16_t currentX = 0, currentY = 0;  // the current point after the calls
};
struct LineSketch {
    uint8_t lit[SegmentWords] = {};       // bit k: byte k of the word is lit
    uint16_t touched[SegmentWords] = {};  // the words with a lit byte
    int touchedCount = 0;
    SketchCalls calls;
    // Once finished, touchedLit[k] holds the lit bits of word touched[k]: what drawing reads, in
    // one pass rather than all over `lit`. A copy holds only those: its `lit` is all clear.
    bool finished = false;
    bool copy = false;
    uint8_t touchedLit[SegmentWords] = {};
};
// Empties a sketch, in time of the pixels it held.
void ClearSketch(LineSketch& sketch);
// Notes each touched word's lit bits beside it, for a sketch that another thread draws.
void FinishSketch(LineSketch& sketch);
// Copies what drawing reads of a finished sketch: `to` is drawn as `from` would be.
void CopyFinishedSketch(const LineSketch& from, LineSketch& to);
void SketchMoveTo(LineSketch& sketch, int16_t x, int16_t y);
// Returns the pixels the line writes.
uint64_t SketchLineTo(LineSketch& sketch, int16_t x, int16_t y);
// A line the sketch holds already, from the current point to (x, y) in either direction, which
// wrote `pixels`: a line's pixels depend on its two ends alone, so drawing it again lights no
// other, but writes them again.
void SketchRepeatedLineTo(LineSketch& sketch, int16_t x, int16_t y, uint64_t pixels);
// Draws a sketch as its calls would, in the current colour. A sketch that draws a line before
// it moves assumed the current point (0, 0): elsewhere it draws nothing and returns false.
bool DrawSketch(Machine& machine, const LineSketch& sketch);

}  // namespace platform
