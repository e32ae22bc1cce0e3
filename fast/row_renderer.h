#pragma once

#include <cstddef>
#include <cstdint>

#include "fast/depth_bound.h"
#include "fast/edge_table.h"
#include "fast/lane_kernels.h"
#include "renderer/raycast.h"
#include "renderer/scene.h"
#include "renderer/spans.h"

namespace platform {
struct Machine;
}

constexpr int RowWidth = platform::ScreenWidth;
constexpr int RowCount = platform::ScreenHeight;

// The fast renderer gives every pixel the colour of the literal one, bit by bit, but visits only
// what can matter: rows inside a face's vertical extent, and per face only the columns its span
// list covers. Each depth is the program's extended quotient, or a double one that a proven
// bound shows to store the same single (depth_bound.h); the nearest depth of each column is all
// a pixel needs, since a face was hit exactly where it is below 1e10.

// Crossings of one face with one row kept from the frame's walk along the edges; a row a face
// crosses more often finds its crossings itself.
constexpr int WalkedCrossings = 4;
// The crossings an entry holds itself: two, as nearly every face has on a row. Its others lie
// aside, so that a row's entries, which another thread wrote, take fewer lines.
constexpr int EntryCrossings = 2;
// One face on one row: its outline crosses the row `count` times; where that is at most
// WalkedCrossings, `crossings` and then the entry's `moreCrossings` hold them in outline order,
// found edge by edge per frame.
struct RowFace {
    int16_t crossings[EntryCrossings];
    uint8_t count;
    uint8_t face;
};

// Per frame: each face's extent and the column-free parts of its depth.
struct FrameSetup {
    int16_t minY[FaceCount + 1];
    int16_t maxY[FaceCount + 1];
    // Row r (y + 100) is reached by the faces whose vertical extent holds it, in face order, at
    // rowFaces[rowStart[r]] up to rowFaces[rowStart[r + 1]]: a row's entries lie together, so
    // that the thread computing it, which did not write them, reads a few lines in order.
    int32_t rowStart[RowCount + 1];
    RowFace rowFaces[FaceCount * RowCount];
    // The crossings of the entry at the same place past its own, read only where its count
    // holds them.
    int16_t moreCrossings[FaceCount * RowCount][WalkedCrossings - EntryCrossings];
    EdgeTable edgeTable;
    bool usable[FaceCount + 1];
    DepthTerms exact[FaceCount + 1];
    FaceDepthTerms terms[FaceCount + 1];
    // The columns every covered run of the face lies in on the screen, and the radius that
    // holds for all of them on all its rows (negative: each run finds its own).
    int16_t leftColumn[FaceCount + 1];
    int16_t rightColumn[FaceCount + 1];
    double faceRadius[FaceCount + 1];
    Extended cameraZ;
    ShadeLine shade;  // pixelY set per row
};

// The pixels one row writes, left to right: hit[i] is 0xFF where column i - 160 is written with
// colours[i], 0 elsewhere (and colours[i] is 0 there), in the words of eight columns that hold
// first..last; columns outside first..last are not hit, and outside those words both arrays
// hold anything.
struct RowPixels {
    int16_t count;  // pixels written
    int16_t first, last;
    int32_t coveredTests;  // (pixel, face) pairs whose span covers the pixel
    // Where `noted`, bit k of these tells whether the word of columns 8k..8k + 7 (indices as in
    // the arrays) is hit in all of them (whole) or in some (part): NoteRowWords.
    bool noted;
    uint64_t wholeWords, partWords;
    static_assert(RowLanes / 8 <= 64, "a bit for every word of a row");
    alignas(32) uint8_t colours[RowLanes];
    alignas(32) uint8_t hit[RowLanes];
};

// Scratch space of one row's computation; one per thread.
struct RowWorkspace {
    RowPixels row;                           // a row computed for another thread to write
    int16_t crossings[MaxFaceVertices + 2];  // one face's, from 1
    alignas(32) Single nearest[RowLanes];
    RowDepths depths;
    const FrameSetup* lastSetup = nullptr;  // the setup of the row computed last
};

// Asks for the lines that `bytes` bytes from `start` lie in, all at once, to read them or, with
// ForWriting, to write them: for memory another thread wrote last, whose lines then come
// together rather than one after the other as they are reached.
template <bool ForWriting = false>
inline void ForeseeLines(const void* start, size_t bytes) noexcept {
    constexpr uintptr_t Line = 64;
    const auto from = reinterpret_cast<uintptr_t>(start) & ~(Line - 1);
    const auto end = reinterpret_cast<uintptr_t>(start) + bytes;
    for (uintptr_t line = from; line < end; line += Line) {
        __builtin_prefetch(reinterpret_cast<const void*>(line), ForWriting ? 1 : 0);
    }
}

void PrepareFrameSetup(FrameSetup& setup, const Scene& scene, const FacePlanes& planes,
                       const MonotoneFlags& monotone);
// The same in steps that threads can share: StartFrameSetup makes all but the rows' entries and
// tells where they lie; then WalkRowBand walks the edges along rows from..to − 1 (counted from
// the top), for bands of rows that together hold every row, in any order or at once.
void StartFrameSetup(FrameSetup& setup, const Scene& scene, const FacePlanes& planes,
                     const MonotoneFlags& monotone);
void WalkRowBand(FrameSetup& setup, int from, int to);
// Asks for the lines of the setup's per-face terms that every row reads: for a thread that
// starts on rows of a setup another thread made.
void ForeseeFaceTerms(const FrameSetup& setup) noexcept;
// Asks for the lines of row y's face entries, all at once rather than as the row reaches them.
void ForeseeRowFaces(const FrameSetup& setup, int16_t y) noexcept;
// Starts row y's list of covered runs.
void StartRowDepths(const FrameSetup& setup, int16_t y, RowDepths& depths);
// Adds face f's run of columns first..last on that row.
void AddDepthRun(const FrameSetup& setup, int f, int first, int last, RowDepths& depths);
// Builds and sorts the span lists of the faces that reach row y and finds each pixel's nearest
// depth and colour with the given lanes. Touches nothing shared: rows may be computed on several
// threads at once.
void ComputeRowPixels(const FrameSetup& setup, const LaneKernels& kernels, int16_t y,
                      RowWorkspace& workspace, RowPixels& row) noexcept;
// Notes which words of the row are hit whole and which in part: work for the thread that
// computes the row, which the writing thread then saves.
void NoteRowWords(RowPixels& row) noexcept;
// Copies what WriteRowPixels reads of a row: its counts and bounds, and the words of eight
// columns that hold first..last.
void CopyRowPixels(const RowPixels& from, RowPixels& to) noexcept;
// Writes the row's pixels straight into the frame buffer, testing port 60h for Esc pressed
// after each one, as the literal renderer does; where nothing can watch single pixels or change
// the port meanwhile (PixelsWatched), a row that goes on to its end is stored a word at a time.
void WriteRowPixels(platform::Machine& machine, int16_t y, const RowPixels& row, int16_t& pixelX);
