#include "app/headless/gif_file.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "app/headless/output_file.h"

namespace {

constexpr int Width = 320;
constexpr int Height = 200;
constexpr int64_t MicrosecondsPerDelayUnit = 10000;
// Room for the largest frame of the screen itself (a whole screen that compresses badly, with
// its colour table), so that the bytes of the last frame are kept without growing the buffer.
constexpr size_t FrameBytesReserved = 192 * 1024;

static_assert(sizeof(platform::DacEntry) == 3, "the DAC is compared as bytes");

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The same widening as the PNG pictures, so a recording and a screenshot of one screen agree.
GifByteType Widened(uint8_t sixBit) {
    return static_cast<GifByteType>((sixBit * 255 + 31) / 63);
}

bool SamePalette(const platform::DacEntry* a, const platform::DacEntry* b) {
    return std::memcmp(a, b, sizeof(platform::DacEntry) * 256) == 0;
}

// The bounding box of the pixels that differ; empty (zero size) when none does.
Rect ChangedPixels(const Screen& before, const Screen& after) {
    auto row = [](const Screen& s, int y) { return s.pixels + y * Width; };
    int top = 0;
    while (top < Height && std::memcmp(row(before, top), row(after, top), Width) == 0) ++top;
    if (top == Height) return {};
    int bottom = Height - 1;
    while (std::memcmp(row(before, bottom), row(after, bottom), Width) == 0) --bottom;
    int left = Width;
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const uint8_t* a = row(before, y);
        const uint8_t* b = row(after, y);
        int x = 0;
        while (x < left && a[x] == b[x]) ++x;
        left = std::min(left, x);
        x = Width - 1;
        while (x > right && a[x] == b[x]) --x;
        right = std::max(right, x);
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

struct ColourTable {
    ColorMapObject* map;
    explicit ColourTable(const platform::DacEntry* palette) : map(GifMakeMapObject(256, nullptr)) {
        if (map == nullptr) return;
        for (int i = 0; i < 256; ++i) {
            map->Colors[i] = {Widened(palette[i].red), Widened(palette[i].green),
                              Widened(palette[i].blue)};
        }
    }
    ~ColourTable() { GifFreeMapObject(map); }
    ColourTable(const ColourTable&) = delete;
    ColourTable& operator=(const ColourTable&) = delete;
};

}  // namespace

// The last frame's bytes stay in memory until the next frame starts, so that the end of the
// recording can still move time between it and the very last screen.
struct GifRecorder::State {
    std::string path;
    OutputFile file;
    GifFileType* gif = nullptr;
    int writeErrno = 0;  // the first failure of the file itself
    std::string error;
    bool headerWritten = false;
    platform::DacEntry global[256] = {};
    // What a player shows after the frames written so far.
    Screen canvas = {};
    bool haveCanvas = false;
    // The last screen added, not written until its time on show is known.
    Screen pending = {};
    bool havePending = false;
    int64_t shownMicroseconds = 0;  // all screens added
    int64_t writtenDelay = 0;       // all delays written
    // The bytes not yet in the file: those of the last frame, when `tailIsFrame`.
    std::vector<GifByteType> tail;
    bool tailIsFrame = false;
    int tailDelay = 0;
    Screen canvasBeforeTail = {};
    bool haveCanvasBeforeTail = false;
    PictureScale scale = ScreenScale;
    std::vector<GifPixelType> line;  // one picture row

    bool Failed() const { return writeErrno != 0 || gif == nullptr || gif->Error != 0; }
    std::string Reason(int gifError) const;
    bool Fail(const std::string& reason);
    void Abandon();
    void FlushTail();
    void SetTailDelay(int delay);
    Rect Changes() const;
    bool WriteHeader(const platform::DacEntry* palette);
    bool WriteRect(const Screen& screen, Rect rect, int delay);
    bool WriteHold(int delay);
    bool WriteShown(Rect rect, int64_t delay);
    bool WritePending(bool last);
};

namespace {

int KeepOutput(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* state = static_cast<GifRecorder::State*>(gif->UserData);
    try {
        state->tail.insert(state->tail.end(), bytes, bytes + length);
    } catch (const std::bad_alloc&) {
        if (state->writeErrno == 0) state->writeErrno = ENOMEM;
        return 0;
    }
    return length;
}

}  // namespace

std::string GifRecorder::State::Reason(int gifError) const {
    if (writeErrno != 0) return std::strerror(writeErrno);
    return GifErrorString(gifError != 0 ? gifError : gif != nullptr ? gif->Error : 0);
}

// The file is of no use once a write failed: it goes, and the reason stays for the caller.
bool GifRecorder::State::Fail(const std::string& reason) {
    error = "cannot write " + path + ": " + reason;
    Abandon();
    return false;
}

void GifRecorder::State::Abandon() {
    if (gif != nullptr) EGifCloseFile(gif, nullptr);
    gif = nullptr;
    file.Abandon();
}

void GifRecorder::State::FlushTail() {
    if (!tail.empty() && !file.Write(tail.data(), tail.size()) && writeErrno == 0) {
        writeErrno = file.WriteError();
    }
    tail.clear();
    tailIsFrame = false;
}

// A frame starts with its graphic control extension, written by giflib as 21 F9 04, the flags,
// then the delay low byte first.
void GifRecorder::State::SetTailDelay(int delay) {
    tail[4] = static_cast<GifByteType>(delay & 0xFF);
    tail[5] = static_cast<GifByteType>(delay >> 8);
    tailDelay = delay;
}

Rect GifRecorder::State::Changes() const {
    if (!haveCanvas || !SamePalette(canvas.palette, pending.palette)) return {0, 0, Width, Height};
    return ChangedPixels(canvas, pending);
}

bool GifRecorder::State::WriteHeader(const platform::DacEntry* palette) {
    std::memcpy(global, palette, sizeof(global));
    headerWritten = true;
    ColourTable table(global);
    EGifSetGifVersion(gif, true);
    if (table.map == nullptr || EGifPutScreenDesc(gif, Width * scale.width, Height * scale.height,
                                                  8, 0, table.map) != GIF_OK) {
        return false;
    }
    // Loop for ever.
    static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A',
                                              'P', 'E', '2', '.', '0'};
    static const GifByteType loop[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof(application), application) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof(loop), loop) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK && !Failed();
}

bool GifRecorder::State::WriteRect(const Screen& screen, Rect rect, int delay) {
    FlushTail();
    canvasBeforeTail = canvas;
    haveCanvasBeforeTail = haveCanvas;
    tailIsFrame = true;
    tailDelay = delay;
    // Frames are laid over the picture before them, which stays.
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType bytes[4];
    EGifGCBToExtension(&control, bytes);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof(bytes), bytes) != GIF_OK) {
        return false;
    }
    const bool local = !SamePalette(screen.palette, global);
    ColourTable table(local ? screen.palette : global);
    if (table.map == nullptr) return false;
    // giflib keeps the last frame's own table and only lets go of it for the next one's.
    if (!local && gif->Image.ColorMap != nullptr) {
        GifFreeMapObject(gif->Image.ColorMap);
        gif->Image.ColorMap = nullptr;
    }
    const int width = rect.width * scale.width;
    if (EGifPutImageDesc(gif, rect.left * scale.width, rect.top * scale.height, width,
                         rect.height * scale.height, false,
                         local ? table.map : nullptr) != GIF_OK) {
        return false;
    }
    for (int y = rect.top; y < rect.top + rect.height; ++y) {
        const uint8_t* pixels = screen.pixels + y * Width + rect.left;
        for (int copy = 0; copy < scale.height; ++copy) {
            // giflib masks the line in place, so it gets a fresh one each time.
            GifPixelType* out = line.data();
            for (int x = 0; x < rect.width; ++x) out = std::fill_n(out, scale.width, pixels[x]);
            if (EGifPutLine(gif, line.data(), width) != GIF_OK) return false;
        }
    }
    return !Failed();
}

// Time on show that the last frame cannot carry: a one-pixel frame that changes nothing.
bool GifRecorder::State::WriteHold(int delay) {
    return WriteRect(canvas, {0, 0, 1, 1}, delay);
}

// The pending screen's changes (none when `rect` is empty) shown for `delay`, split evenly
// over as many frames as it takes so that none falls below the shortest delay.
bool GifRecorder::State::WriteShown(Rect rect, int64_t delay) {
    const bool changes = rect.width > 0;
    const int64_t parts = (delay + GifLongestDelay - 1) / GifLongestDelay;
    for (int64_t part = 0; part < parts; ++part) {
        const int partDelay = static_cast<int>(delay / parts + (part < delay % parts ? 1 : 0));
        if (part == 0 && changes) {
            if (!WriteRect(pending, rect, partDelay)) return false;
            canvas = pending;
            haveCanvas = true;
        } else if (!WriteHold(partDelay)) {
            return false;
        }
    }
    writtenDelay += delay;
    return true;
}

bool GifRecorder::State::WritePending(bool last) {
    int64_t delay = (shownMicroseconds + MicrosecondsPerDelayUnit / 2) / MicrosecondsPerDelayUnit -
                    writtenDelay;
    Rect rect = Changes();
    if (rect.width == 0) {
        // Back to the picture on show (the screens between were too short to be written).
        if (tailIsFrame && tailDelay + delay <= GifLongestDelay) {
            SetTailDelay(static_cast<int>(tailDelay + delay));
            writtenDelay += delay;
            return true;
        }
        return delay < GifShortestDelay || WriteShown(rect, delay);
    }
    if (delay < GifShortestDelay) {
        // Too short to be seen: its time goes to the next screen.
        if (!last) return true;
        // The last screen is the picture the run ended on: it gets the shortest delay, taken
        // from the frame before, or else it takes that frame's place and time.
        const int64_t missing = GifShortestDelay - delay;
        if (tailIsFrame && tailDelay - missing >= GifShortestDelay) {
            SetTailDelay(static_cast<int>(tailDelay - missing));
            writtenDelay -= missing;
            delay = GifShortestDelay;
        } else if (tailIsFrame) {
            tail.clear();
            tailIsFrame = false;
            canvas = canvasBeforeTail;
            haveCanvas = haveCanvasBeforeTail;
            writtenDelay -= tailDelay;
            delay += tailDelay;
            rect = Changes();
        } else {
            delay = GifShortestDelay;
        }
    }
    return WriteShown(rect, delay);
}

GifRecorder::GifRecorder() : state_(std::make_unique<State>()) {}

GifRecorder::~GifRecorder() {
    std::string ignored;
    Finish(ignored);
}

bool GifRecorder::IsOpen() const {
    return state_->gif != nullptr;
}

const std::string& GifRecorder::Error() const {
    return state_->error;
}

bool GifRecorder::Open(const std::string& path, std::string& error, PictureScale scale) {
    if (IsOpen()) {
        error = "cannot record to " + path + ": " + state_->path + " is still being recorded";
        return false;
    }
    state_ = std::make_unique<State>();
    State& s = *state_;
    s.path = path;
    if (!s.file.Open(path, error)) {
        s.error = error;
        return false;
    }
    s.scale = scale;
    s.line.resize(static_cast<size_t>(Width * scale.width));
    s.tail.reserve(FrameBytesReserved * static_cast<size_t>(scale.width * scale.height));
    int gifError = 0;
    s.gif = EGifOpen(&s, KeepOutput, &gifError);
    if (s.gif == nullptr) {
        s.Fail(GifErrorString(gifError));
        error = s.error;
        return false;
    }
    return true;
}

bool GifRecorder::AddFrame(const Screen& screen, std::chrono::microseconds shown,
                           std::string& error) {
    State& s = *state_;
    if (!IsOpen()) {
        error = s.error.empty() ? "no recording is open" : s.error;
        return false;
    }
    const int64_t microseconds = std::max<int64_t>(0, shown.count());
    if (s.havePending && std::memcmp(&s.pending, &screen, sizeof(Screen)) == 0) {
        s.shownMicroseconds += microseconds;
        return true;
    }
    const bool written = (s.headerWritten || s.WriteHeader(screen.palette)) &&
                         (!s.havePending || s.WritePending(false)) && !s.Failed();
    if (!written) {
        s.Fail(s.Reason(0));
        error = s.error;
        return false;
    }
    s.pending = screen;
    s.havePending = true;
    s.shownMicroseconds += microseconds;
    return true;
}

bool GifRecorder::Finish(std::string& error) {
    State& s = *state_;
    if (!IsOpen()) {
        if (s.error.empty()) return true;
        error = s.error;
        return false;
    }
    if (!s.havePending) {
        std::memset(&s.pending, 0, sizeof(Screen));
        s.havePending = true;
    }
    if (!(s.headerWritten || s.WriteHeader(s.pending.palette)) || !s.WritePending(true)) {
        s.Fail(s.Reason(0));
        error = s.error;
        return false;
    }
    int gifError = 0;
    const bool closed = EGifCloseFile(s.gif, &gifError) == GIF_OK;
    s.gif = nullptr;
    s.FlushTail();
    if (s.writeErrno != 0 || !closed) {
        s.Fail(s.Reason(gifError));
        error = s.error;
        return false;
    }
    if (!s.file.Commit(s.error)) {
        error = s.error;
        return false;
    }
    return true;
}

void GifRecorder::Abandon() {
    state_->Abandon();
}
