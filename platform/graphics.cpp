// The graphics kernel: driver registration, mode changes, the drawing state, and the drawing
// of pixels, lines, rectangles and bars. Text lives in graphics_text.cpp.
#include "platform/graphics.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>

#include "platform/console.h"
#include "platform/graphics_inline.h"
#include "platform/machine.h"
#include "platform/program_exit.h"

namespace platform {

namespace {

constexpr int DriverNameLength = 8;
// The one driver the kernel carries; its only mode is 320 x 200 with 256 colours.
constexpr std::string_view BuiltInDriverName = "svga256";
constexpr int16_t BuiltInModeCount = 1;
constexpr uint8_t HighestColor = 255;
constexpr int MaxCharSize = 10;

char LowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerCase(a[i]) != LowerCase(b[i])) return false;
    }
    return true;
}

void SetDefaultDrawingState(GraphicsKernel& kernel) {
    kernel.color = HighestColor;
    kernel.backgroundColor = 0;
    kernel.fill = FillSettings{SolidFill, HighestColor};
    kernel.text = TextSettings{DefaultFont, HorizDir, 1, LeftText, TopText};
    kernel.currentX = 0;
    kernel.currentY = 0;
}

// Entering a mode clears video memory and resets the drawing state.
void EnterMode(Machine& machine, int16_t mode) {
    FlushBar(machine);
    FillFrameBuffer(machine.frameBuffer, 0);
    machine.graphics.mode = mode;
    SetDefaultDrawingState(machine.graphics);
}

void Fail(Machine& machine, int16_t& driver, int16_t code) {
    machine.graphics.result = code;
    driver = code;
}

bool OnScreen(int x, int y) {
    return x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight;
}

void Plot(Machine& machine, int x, int y, uint8_t color) {
    if (OnScreen(x, y)) machine.frameBuffer.Set(static_cast<uint16_t>(y * ScreenWidth + x), color);
}

// floor(numerator / denominator) for a positive denominator.
int64_t FloorDiv(int64_t numerator, int64_t denominator) {
    // On screen both fit 32 bits, whose division is the quicker.
    const bool narrow =
        numerator >= INT32_MIN && numerator <= INT32_MAX && denominator <= INT32_MAX;
    const int64_t quotient =
        narrow ? static_cast<int32_t>(numerator) / static_cast<int32_t>(denominator)
               : numerator / denominator;
    return numerator - quotient * denominator < 0 ? quotient - 1 : quotient;
}

// The pixels of the major coordinates first..last (all on screen) from `minor` with the
// remainder `remainder` of its quotient, each handed to `pixel` as its offset and counted by the
// caller: whether the minor coordinate moves follows the slope, which the processor cannot
// foresee, so it moves without branches. Returns the pixels handed on.
template <int MinorLimit, int MajorStride, int MinorStride, bool Rising, typename Pixel>
int StepLine(Pixel& pixel, int first, int last, int minor, int32_t remainder, int32_t step,
             int32_t denominator) {
    const int32_t stepLessDenominator = step - denominator;
    const int32_t stepAndDenominator = step + denominator;
    int written = 0;
    for (int major = first;; ++major) {
        if (static_cast<unsigned>(minor) < static_cast<unsigned>(MinorLimit)) {
            pixel(major * MajorStride + minor * MinorStride);
            ++written;
        }
        if (major == last) return written;
        // A rising segment's remainder only ever reaches the denominator, a falling one's only
        // drops below 0. The remainder is the chain from step to step, so both its next values
        // are worked out at once from it and one is selected: an addition and a conditional
        // move a step.
        if constexpr (Rising) {
            const int32_t stays = remainder + step;
            const int32_t wraps = remainder + stepLessDenominator;
            remainder = wraps >= 0 ? wraps : stays;
            minor += 1 + (wraps >> 31);
        } else {
            const int32_t stays = remainder + step;
            const int32_t wraps = remainder + stepAndDenominator;
            remainder = stays < 0 ? wraps : stays;
            minor += stays >> 31;
        }
    }
}

// Writes each pixel as FrameBuffer::Set writes it, but leaves the counting to the caller.
struct FrameBufferPixel {
    FrameBuffer& frameBuffer;
    uint8_t color;
    void operator()(int offset) const { frameBuffer.Put(static_cast<uint16_t>(offset), color); }
};

// Notes each pixel in a sketch.
static_assert(VisibleBytes / WordBytes < SegmentWords, "a sketch's list has room after the screen");
struct SketchPixel {
    uint8_t* lit;
    uint16_t* touched;
    // The sketch's count, kept here while a line is traced: in the sketch, every store of a lit
    // byte might change it, and each pixel would wait for the one before to write it back.
    int touchedCount;
    void operator()(int offset) {
        uint8_t& bits = lit[offset / WordBytes];
        // Noted in any case, kept only for a word's first pixel: whether a pixel is a word's
        // first follows the line's slope, which the processor cannot foresee. The list has a
        // place for each word of the segment, more than the screen lights.
        touched[touchedCount] = static_cast<uint16_t>(offset / WordBytes);
        touchedCount += bits == 0 ? 1 : 0;
        bits = static_cast<uint8_t>(bits | 1u << (offset % WordBytes));
    }
};

// Lights, for every column (or row) of the major axis between the two ends, the pixel nearest
// the exact line through them; an exact tie goes to the larger minor coordinate (down, or
// right). The major axis is x when |dx| >= |dy|. Each pixel is a function of its own column
// (row) and the two end points only, so both ends are drawn, the order of the ends does not
// matter and clipping merely limits the range of columns (rows): the pixels that remain are
// exactly those the unclipped line lights, however far off screen its ends lie.
// Returns the pixels handed to `pixel`.
template <typename Pixel>
int TraceClippedLine(Pixel& pixel, int x1, int y1, int x2, int y2) {
    const bool xMajor = std::abs(x2 - x1) >= std::abs(y2 - y1);
    // Work in (major, minor) coordinates from the end with the smaller major coordinate.
    int major1 = xMajor ? x1 : y1, minor1 = xMajor ? y1 : x1;
    int major2 = xMajor ? x2 : y2, minor2 = xMajor ? y2 : x2;
    if (major1 > major2) {
        std::swap(major1, major2);
        std::swap(minor1, minor2);
    }
    const int64_t majorSpan = major2 - major1;
    const int64_t minorSpan = minor2 - minor1;
    if (majorSpan == 0) {
        if (!OnScreen(x1, y1)) return 0;
        pixel(y1 * ScreenWidth + x1);
        return 1;
    }
    const int majorLimit = xMajor ? ScreenWidth : ScreenHeight;
    const int first = std::max(major1, 0);
    const int last = std::min(major2, majorLimit - 1);
    if (first > last) return 0;
    // minor = minor1 + floor((2 * minorSpan * t + majorSpan) / (2 * majorSpan)), t = major -
    // major1, stepped along the columns: the remainder moves by 2 * minorSpan per column, which
    // is at most one denominator, so the quotient moves by at most one.
    const int64_t denominator = 2 * majorSpan;
    const int64_t numerator = 2 * minorSpan * (first - major1) + majorSpan;
    // From the first end itself the quotient is floor(1/2): no division.
    const int64_t quotient = first == major1 ? 0 : FloorDiv(numerator, denominator);
    // From here on every value fits 32 bits: 0 <= remainder < denominator <= 2^17, and the
    // minor coordinate moves by at most one a step.
    const auto remainder = static_cast<int32_t>(numerator - quotient * denominator);
    const int minorStart = minor1 + static_cast<int>(quotient);
    const auto stepped = [&](auto line) {
        return line(pixel, first, last, minorStart, remainder, static_cast<int32_t>(2 * minorSpan),
                    static_cast<int32_t>(denominator));
    };
    const bool rising = minorSpan >= 0;
    return xMajor ? (rising ? stepped(StepLine<ScreenHeight, 1, ScreenWidth, true, Pixel>)
                            : stepped(StepLine<ScreenHeight, 1, ScreenWidth, false, Pixel>))
                  : (rising ? stepped(StepLine<ScreenWidth, ScreenWidth, 1, true, Pixel>)
                            : stepped(StepLine<ScreenWidth, ScreenWidth, 1, false, Pixel>));
}

void DrawClippedLine(Machine& machine, int x1, int y1, int x2, int y2, uint8_t color) {
    if (y1 == y2 && y1 >= 0 && y1 < ScreenHeight) {
        // A level line lights the columns between its ends on its row: a fill, with a write
        // for each pixel.
        const int left = std::max(std::min(x1, x2), 0);
        const int right = std::min(std::max(x1, x2), ScreenWidth - 1);
        if (left > right) return;
        const uint64_t writes = machine.frameBuffer.writes;
        FillBytes(machine.frameBuffer, y1 * ScreenWidth + left, right - left + 1, color);
        machine.frameBuffer.writes = writes + static_cast<uint64_t>(right - left + 1);
        return;
    }
    FrameBufferPixel pixel{machine.frameBuffer, color};
    const int written = TraceClippedLine(pixel, x1, y1, x2, y2);
    machine.frameBuffer.writes += static_cast<uint64_t>(written);
}

// The bytes of a word whose bits are set in `lit`.
constexpr uint64_t ByteMask(unsigned lit) {
    uint64_t mask = 0;
    for (int k = 0; k < WordBytes; ++k) {
        if ((lit >> k & 1u) != 0) mask |= uint64_t{0xFF} << (8 * k);
    }
    return mask;
}

constexpr auto ByteMasks = [] {
    std::array<uint64_t, 256> masks{};
    for (unsigned lit = 0; lit < 256; ++lit) masks[lit] = ByteMask(lit);
    return masks;
}();

}  // namespace

void GraphicsNotInitialized(Machine& machine) {
    WriteLine(machine, "BGI Error: Graphics not initialized (use InitGraph)");
    throw ProgramExit{ExitGraphics, "graphics not initialized"};
}

int16_t InstallUserDriver(Machine& machine, std::string_view name, DetectFunction detect) {
    GraphicsKernel& kernel = machine.graphics;
    if (kernel.driverCount == MaxUserDrivers) {
        kernel.result = grError;
        return grError;
    }
    UserDriver& entry = kernel.drivers[kernel.driverCount];
    const size_t length = std::min(name.size(), static_cast<size_t>(DriverNameLength));
    std::copy_n(name.data(), length, entry.name);
    entry.name[length] = '\0';
    entry.detect = detect;
    return static_cast<int16_t>(FirstUserDriver + kernel.driverCount++);
}

int16_t GraphResult(Machine& machine) {
    const int16_t result = machine.graphics.result;
    machine.graphics.result = grOk;
    return result;
}

void InitGraph(Machine& machine, int16_t& driver, int16_t& mode, std::string_view /*path*/) {
    GraphicsKernel& kernel = machine.graphics;
    kernel.open = false;
    int index = -1;
    if (driver == Detect) {
        for (int i = 0; i < kernel.driverCount && index < 0; ++i) {
            const DetectFunction detect = kernel.drivers[i].detect;
            const int16_t answer = detect != nullptr ? detect() : grNotDetected;
            if (answer >= 0) {
                index = i;
                mode = answer;
            }
        }
    } else if (driver >= FirstUserDriver && driver < FirstUserDriver + kernel.driverCount) {
        index = driver - FirstUserDriver;
    }
    if (index < 0) return Fail(machine, driver, grNotDetected);
    // A file-loading kernel would look for "<NAME>.BGI" here; only the built-in driver exists.
    if (!SameNameIgnoringCase(kernel.drivers[index].name, BuiltInDriverName)) {
        return Fail(machine, driver, grFileNotFound);
    }
    if (mode < 0 || mode >= BuiltInModeCount) return Fail(machine, driver, grInvalidMode);
    if (!kernel.displayPresent) return Fail(machine, driver, grNotDetected);
    driver = static_cast<int16_t>(FirstUserDriver + index);
    kernel.driver = driver;
    kernel.open = true;
    kernel.result = grOk;
    EnterMode(machine, mode);
}

void SetGraphMode(Machine& machine, int16_t mode) {
    GraphicsKernel& kernel = OpenKernel(machine);
    if (mode < 0 || mode >= BuiltInModeCount) {
        kernel.result = grInvalidMode;
        return;
    }
    EnterMode(machine, mode);
}

void CloseGraph(Machine& machine) {
    machine.graphics.open = false;
}

void SetColor(Machine& machine, uint8_t color) {
    OpenKernel(machine).color = color;
}

void ClearDevice(Machine& machine) {
    GraphicsKernel& kernel = OpenKernel(machine);
    FlushBar(machine);
    FillBytes(machine.frameBuffer, 0, VisibleBytes, kernel.backgroundColor);
    kernel.currentX = 0;
    kernel.currentY = 0;
}

void PutPixel(Machine& machine, int16_t x, int16_t y, uint8_t color) {
    OpenKernel(machine);
    FlushBar(machine);
    Plot(machine, x, y, color);
}

void MoveTo(Machine& machine, int16_t x, int16_t y) {
    GraphicsKernel& kernel = OpenKernel(machine);
    kernel.currentX = x;
    kernel.currentY = y;
}

void LineTo(Machine& machine, int16_t x, int16_t y) {
    GraphicsKernel& kernel = OpenKernel(machine);
    FlushBar(machine);
    DrawClippedLine(machine, kernel.currentX, kernel.currentY, x, y, kernel.color);
    kernel.currentX = x;
    kernel.currentY = y;
}

void Line(Machine& machine, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    const uint8_t color = OpenKernel(machine).color;
    FlushBar(machine);
    DrawClippedLine(machine, x1, y1, x2, y2, color);
}

void Rectangle(Machine& machine, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    const uint8_t color = OpenKernel(machine).color;
    FlushBar(machine);
    DrawClippedLine(machine, x1, y1, x2, y1, color);
    DrawClippedLine(machine, x2, y1, x2, y2, color);
    DrawClippedLine(machine, x2, y2, x1, y2, color);
    DrawClippedLine(machine, x1, y2, x1, y1, color);
}

void FillBar(Machine& machine, const ScreenRect& bar, uint8_t color) {
    for (int y = bar.top; y <= bar.bottom; ++y) {
        if (bar.left <= bar.right) {
            FillBytes(machine.frameBuffer, y * ScreenWidth + bar.left, bar.right - bar.left + 1,
                      color);
        }
    }
    DrewBar(machine, bar, color);
}

void SetTextStyle(Machine& machine, int16_t font, int16_t direction, int16_t charSize) {
    GraphicsKernel& kernel = OpenKernel(machine);
    if (font != DefaultFont) {
        kernel.result = grInvalidFont;
        return;
    }
    if (direction != HorizDir || charSize < 1 || charSize > MaxCharSize) {
        kernel.result = grError;
        return;
    }
    kernel.text.font = font;
    kernel.text.direction = direction;
    kernel.text.charSize = charSize;
}

void SetTextJustify(Machine& machine, int16_t horiz, int16_t vert) {
    GraphicsKernel& kernel = OpenKernel(machine);
    const auto valid = [](int16_t justify) { return justify >= 0 && justify <= 2; };
    if (!valid(horiz) || !valid(vert)) {
        kernel.result = grError;
        return;
    }
    kernel.text.horiz = horiz;
    kernel.text.vert = vert;
}

namespace {

void ClearLit(LineSketch& sketch) {
    if (sketch.copy) return;
    // A few words one by one; past that, the whole table in wide stores is the quicker (a frame's
    // outlines touch thousands of words, all over it).
    constexpr int FewWords = SegmentWords / 32;
    if (sketch.touchedCount > FewWords) {
        std::fill(std::begin(sketch.lit), std::end(sketch.lit), uint8_t{0});
        return;
    }
    for (int i = 0; i < sketch.touchedCount; ++i) sketch.lit[sketch.touched[i]] = 0;
}

}  // namespace

void ClearSketch(LineSketch& sketch) {
    ClearLit(sketch);
    sketch.finished = false;
    sketch.copy = false;
    sketch.touchedCount = 0;
    sketch.calls = {};
}

void FinishSketch(LineSketch& sketch) {
    for (int i = 0; i < sketch.touchedCount; ++i)
        sketch.touchedLit[i] = sketch.lit[sketch.touched[i]];
    sketch.finished = true;
}

void CopyFinishedSketch(const LineSketch& from, LineSketch& to) {
    ClearLit(to);
    const auto count = static_cast<size_t>(from.touchedCount);
    std::copy_n(from.touched, count, to.touched);
    std::copy_n(from.touchedLit, count, to.touchedLit);
    to.touchedCount = from.touchedCount;
    to.calls = from.calls;
    to.finished = true;
    to.copy = true;
}

void SketchMoveTo(LineSketch& sketch, int16_t x, int16_t y) {
    ++sketch.calls.count;
    sketch.calls.currentX = x;
    sketch.calls.currentY = y;
}

uint64_t SketchLineTo(LineSketch& sketch, int16_t x, int16_t y) {
    SketchPixel pixel{sketch.lit, sketch.touched, sketch.touchedCount};
    const auto pixels = static_cast<uint64_t>(
        TraceClippedLine(pixel, sketch.calls.currentX, sketch.calls.currentY, x, y));
    sketch.touchedCount = pixel.touchedCount;
    SketchRepeatedLineTo(sketch, x, y, pixels);
    return pixels;
}

void SketchRepeatedLineTo(LineSketch& sketch, int16_t x, int16_t y, uint64_t pixels) {
    SketchCalls& calls = sketch.calls;
    if (calls.count == 0) calls.fromOrigin = true;
    ++calls.count;
    ++calls.lines;
    calls.writes += pixels;
    calls.currentX = x;
    calls.currentY = y;
}

bool DrawSketch(Machine& machine, const LineSketch& sketch) {
    const SketchCalls& calls = sketch.calls;
    if (calls.count == 0) return true;
    GraphicsKernel& kernel = OpenKernel(machine);
    if (calls.fromOrigin && (kernel.currentX != 0 || kernel.currentY != 0)) return false;
    if (calls.lines != 0) FlushBar(machine);
    const uint64_t color = uint64_t{kernel.color} * 0x0101010101010101;
    FrameBuffer& frameBuffer = machine.frameBuffer;
    // Unfinished, the lit bytes are read in the order the lines touched their words, all over
    // the table: asked for a few words ahead, since another thread may have made the sketch.
    constexpr int Ahead = 16;
    for (int i = 0; i < sketch.touchedCount; ++i) {
        const int index = sketch.touched[i];
        uint8_t lit;
        if (sketch.finished) {
            lit = sketch.touchedLit[i];
        } else {
            if (i + Ahead < sketch.touchedCount)
                __builtin_prefetch(&sketch.lit[sketch.touched[i + Ahead]]);
            lit = sketch.lit[index];
        }
        const uint64_t mask = ByteMasks[lit];
        std::atomic<uint64_t>& word = frameBuffer.words[index];
        word.store((word.load(std::memory_order_relaxed) & ~mask) | (color & mask),
                   std::memory_order_relaxed);
        frameBuffer.MarkWritten(index * WordBytes);
    }
    frameBuffer.writes += calls.writes;
    kernel.currentX = calls.currentX;
    kernel.currentY = calls.currentY;
    return true;
}

}  // namespace platform
