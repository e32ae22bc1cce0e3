#include "fast/row_renderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "platform/scan_codes.h"

namespace {

using platform::BottomRow;
using platform::LeftColumn;
using platform::RightColumn;
using platform::TopRow;

// BuildSpanList from the tabled edges, for a row that the walk along the edges left to it (a
// few hundred a run): crossings[1..count], the first SpanCapacity of them. `crossings` has room
// for every edge's.
int TabledCrossings(const FrameSetup& setup, int16_t y, int f, int16_t* crossings) {
    const Edge* edges = setup.edgeTable.edges + setup.edgeTable.first[f];
    const int n = setup.edgeTable.first[f + 1] - setup.edgeTable.first[f];
    int count = 0;
    for (int i = 0; i < n; ++i) AppendTabledCrossing(crossings, count, edges[i], y);
    return std::min(count, SpanCapacity);
}

// Where each row's entries lie: after the rows above, one for each face whose vertical extent
// reaches it.
void StartRows(FrameSetup& setup) {
    // Each row's count of faces: +1 at a face's top row, −1 after its bottom one, summed down.
    int32_t changes[RowCount + 1] = {};
    for (int f = 1; f <= FaceCount; ++f) {
        const int low = std::max<int>(setup.minY[f], TopRow) - TopRow;
        const int high = std::min<int>(setup.maxY[f], BottomRow) - TopRow;
        if (low > high) continue;
        ++changes[low];
        --changes[high + 1];
    }
    int32_t faces = 0, stored = 0;
    for (int row = 0; row <= RowCount; ++row) {
        setup.rowStart[row] = stored;
        faces += changes[row];
        stored += faces;
    }
}

// SortSpanList's result, found by insertion: a list is short, mostly two crossings, and the
// sorted order of its values is the same whichever exchanges reach it.
void SortCrossings(int16_t* crossings, int count) {
    if (count == 2) {
        // Which end comes first is a coin toss to the processor: no branch.
        const int a = crossings[1], b = crossings[2];
        const int lower = (a - b) & -static_cast<int>(a > b);
        crossings[1] = static_cast<int16_t>(a - lower);
        crossings[2] = static_cast<int16_t>(b + lower);
        return;
    }
    for (int k = 2; k <= count; ++k) {
        const int16_t value = crossings[k];
        int j = k - 1;
        for (; j >= 1 && crossings[j] > value; --j) crossings[j + 1] = crossings[j];
        crossings[j + 1] = value;
    }
}

// The indices of the words of eight columns that hold columns first..last of a row.
struct RowWords {
    int start, end;
};
RowWords WordsOf(const RowPixels& row) {
    return {(row.first - LeftColumn) & ~7, ((row.last - LeftColumn) | 7) + 1};
}

// No pixel in the word of eight columns from index i.
void ClearWord(RowPixels& row, int i) {
    std::memset(row.colours + i, 0, 8);
    std::memset(row.hit + i, 0, 8);
}

// AddDepthRun, inline in the row loop.
inline void AppendDepthRun(const FrameSetup& setup, int f, int first, int last, RowDepths& depths) {
    const FaceDepthTerms& terms = setup.terms[f];
    const double across = terms.planeP * depths.pixelY;  // exact
    const bool insideFace =
        setup.faceRadius[f] >= 0 && first >= setup.leftColumn[f] && last <= setup.rightColumn[f];
    DepthRun& run = depths.runs[depths.count++];
    run.numeratorTerm = depths.cameraZ * across - terms.offset;
    run.denominatorTerm = terms.slope + across;
    run.radius =
        insideFace ? setup.faceRadius[f]
                   : DepthRadius(terms, depths.cameraZ, first, last, depths.pixelY, depths.pixelY);
    run.first = static_cast<int16_t>(first);
    run.last = static_cast<int16_t>(last);
    run.face = static_cast<uint8_t>(f);
}

}  // namespace

void StartFrameSetup(FrameSetup& setup, const Scene& scene, const FacePlanes& planes,
                     const MonotoneFlags& monotone) {
    BuildEdgeTable(setup.edgeTable, scene, monotone);
    const double cameraZ = scene.cameraZ;
    for (int f = 1; f <= FaceCount; ++f) {
        const Face& face = scene.faces[f];
        int16_t low = scene.screenY[face.vertices[1]], high = low;
        int16_t left = scene.screenX[face.vertices[1]], right = left;
        for (int k = 2; k <= face.vertexCount; ++k) {
            const int v = face.vertices[k];
            low = std::min(low, scene.screenY[v]);
            high = std::max(high, scene.screenY[v]);
            left = std::min(left, scene.screenX[v]);
            right = std::max(right, scene.screenX[v]);
        }
        setup.minY[f] = low;
        setup.maxY[f] = high;
        setup.usable[f] = planes.usable[f];
        const DepthTerms& exact = setup.exact[f] = DepthTermsOf(scene, planes, f);
        FaceDepthTerms& terms = setup.terms[f];
        terms.planeP = planes.facePlaneP[f];
        terms.slope = static_cast<double>(planes.facePlaneQ[f]) * scene.focalLength;
        terms.offset = static_cast<double>(exact.offset);
        // A crossing lies between its edge's ends, and a pair of crossings c1, c2 covers the
        // columns c1 - 1 .. c2 - 2.
        setup.leftColumn[f] = static_cast<int16_t>(std::max(left - 1, LeftColumn));
        setup.rightColumn[f] = static_cast<int16_t>(std::min(right - 2, RightColumn));
        const int top = std::max<int>(low, TopRow), bottom = std::min<int>(high, BottomRow);
        setup.faceRadius[f] = setup.leftColumn[f] <= setup.rightColumn[f] && top <= bottom
                                  ? DepthRadius(terms, cameraZ, setup.leftColumn[f],
                                                setup.rightColumn[f], top, bottom)
                                  : -1;
    }
    StartRows(setup);
    setup.cameraZ = Ext(scene.cameraZ);
    setup.shade = ShadeLine{ShadeTermsOf(scene), 0};
}

void WalkRowBand(FrameSetup& setup, int from, int to) {
    // Emptied in one sweep first: the entries' lines were last read by the threads that
    // computed rows from them, and the face by face pass below reaches them out of order.
    const int32_t begin = setup.rowStart[from];
    std::memset(setup.rowFaces + begin, 0,
                sizeof(RowFace) * static_cast<size_t>(setup.rowStart[to] - begin));
    // Entries taken face by face: each row's come in face order. filled[r] is the next free one.
    int32_t filled[RowCount];
    std::copy(setup.rowStart + from, setup.rowStart + to, filled + from);
    for (int f = 1; f <= FaceCount; ++f) {
        const int first = std::max({setup.minY[f] - TopRow, 0, from});
        const int last = std::min({setup.maxY[f] - TopRow, RowCount - 1, to - 1});
        if (first > last) continue;
        for (int row = first; row <= last; ++row) {
            setup.rowFaces[filled[row]++].face = static_cast<uint8_t>(f);
        }
        // This face's entry of row r is the last one taken there.
        const auto note = [&setup, &filled](int y, int16_t column) {
            const int32_t index = filled[y - TopRow] - 1;
            RowFace& face = setup.rowFaces[index];
            const int count = face.count;
            // Counts up to one past the kept ones: more than that, and the row finds its own.
            if (count < EntryCrossings) {
                face.crossings[count] = column;
            } else if (count < WalkedCrossings) {
                setup.moreCrossings[index][count - EntryCrossings] = column;
            }
            face.count = static_cast<uint8_t>(std::min(count + 1, WalkedCrossings + 1));
        };
        const int top = first + TopRow, bottom = last + TopRow;
        const Edge* edges = setup.edgeTable.edges + setup.edgeTable.first[f];
        const int n = setup.edgeTable.first[f + 1] - setup.edgeTable.first[f];
        for (int i = 0; i < n; ++i) {
            // A copy: every store of an entry might change the table, as far as the compiler knows,
            // and each row would read the edge again.
            const Edge edge = edges[i];
            // An edge crosses every row strictly between its ends, where the row meets its first
            // end only by the vertex rule, and its second end never: that is the next edge's
            // first. All those rows lie inside the face's.
            if (edge.ya >= top && edge.ya <= bottom && (edge.flag == 1 || edge.ya == edge.yb)) {
                note(edge.ya, edge.xa);
            }
            const int low = std::max<int>(std::min(edge.ya, edge.yb) + 1, top);
            const int high = std::min<int>(std::max(edge.ya, edge.yb) - 1, bottom);
            for (int y = low; y <= high; ++y) {
                const auto p =
                    static_cast<int16_t>(static_cast<int16_t>(y - edge.ya) * edge.across);
                const auto q = static_cast<int16_t>(static_cast<int32_t>(p * edge.inverse));
                note(y, static_cast<int16_t>(edge.xa + q));
            }
        }
    }
}

void PrepareFrameSetup(FrameSetup& setup, const Scene& scene, const FacePlanes& planes,
                       const MonotoneFlags& monotone) {
    StartFrameSetup(setup, scene, planes, monotone);
    WalkRowBand(setup, 0, RowCount);
}

void ForeseeFaceTerms(const FrameSetup& setup) noexcept {
    ForeseeLines(setup.usable, sizeof setup.usable);
    ForeseeLines(setup.terms, sizeof setup.terms);
    ForeseeLines(setup.leftColumn, sizeof setup.leftColumn);
    ForeseeLines(setup.rightColumn, sizeof setup.rightColumn);
    ForeseeLines(setup.faceRadius, sizeof setup.faceRadius);
}

void ForeseeRowFaces(const FrameSetup& setup, int16_t y) noexcept {
    const int32_t first = setup.rowStart[y - TopRow], end = setup.rowStart[y - TopRow + 1];
    ForeseeLines(setup.rowFaces + first, sizeof(RowFace) * static_cast<size_t>(end - first));
}

void StartRowDepths(const FrameSetup& setup, int16_t y, RowDepths& depths) {
    depths.faces = setup.exact;
    depths.cameraZ = static_cast<double>(setup.cameraZ);
    depths.exactCameraZ = setup.cameraZ;
    depths.pixelY = y;
    depths.count = 0;
}

void AddDepthRun(const FrameSetup& setup, int f, int first, int last, RowDepths& depths) {
    AppendDepthRun(setup, f, first, last, depths);
}

void ComputeRowPixels(const FrameSetup& setup, const LaneKernels& kernels, int16_t y,
                      RowWorkspace& workspace, RowPixels& row) noexcept {
    RowDepths& depths = workspace.depths;
    StartRowDepths(setup, y, depths);
    int32_t coveredTests = 0;
    int lowest = RightColumn + 1, highest = LeftColumn - 1;
    // Only the faces whose vertical extent holds the row: outside it an outline never meets it.
    const int rowIndex = y - TopRow;
    const RowFace* const entries = setup.rowFaces + setup.rowStart[rowIndex];
    const RowFace* const entriesEnd = setup.rowFaces + setup.rowStart[rowIndex + 1];
    for (const RowFace* next = entries; next != entriesEnd; ++next) {
        const RowFace& entry = *next;
        const int walked = entry.count;
        if (walked == 0) continue;
        const int f = entry.face;
        const bool usable = setup.usable[f];
        const auto visit = [&](int first, int last) {
            coveredTests += last - first + 1;
            if (!usable) return;
            AppendDepthRun(setup, f, first, last, depths);
            lowest = std::min(lowest, first);
            highest = std::max(highest, last);
        };
        if (walked == 2) {
            // The common case, kept in registers.
            const int a = entry.crossings[0], b = entry.crossings[1];
            // ForEachCoveredRun of the sorted pair: the first threshold always opens, the
            // second covers up to itself when it exceeds the first.
            const int opening = static_cast<int16_t>(std::min(a, b) - 1);
            const int closing = static_cast<int16_t>(std::max(a, b) - 1);
            const int first = std::max(opening, LeftColumn);
            const int last = std::min(closing - 1, RightColumn);
            if (closing > opening && first <= last) visit(first, last);
            continue;
        }
        int16_t* crossings = workspace.crossings;
        int count = walked;
        if (walked <= WalkedCrossings) {
            std::copy(entry.crossings, entry.crossings + EntryCrossings, crossings + 1);
            const int16_t* more = setup.moreCrossings[next - setup.rowFaces];
            std::copy(more, more + std::max(walked - EntryCrossings, 0),
                      crossings + 1 + EntryCrossings);
        } else {
            count = TabledCrossings(setup, y, f, crossings);
        }
        SortCrossings(crossings, count);
        ForEachCoveredRun(crossings, count, visit);
    }
    int count = 0;
    if (lowest <= highest) {
        // The kernels touch whole groups of up to eight columns, from the group that holds
        // `lowest` to the one that holds `highest`; the row is stored in whole words of eight.
        const int start = (lowest - LeftColumn) & ~7;
        const int end = ((highest - LeftColumn) | 7) + 1;
        std::fill(workspace.nearest + start, workspace.nearest + end, NoDepth);
        kernels.nearest(depths, workspace.nearest);
        ShadeLine line = setup.shade;
        line.pixelY = y;
        // The words at both ends hold no pixel but those the shading finds.
        ClearWord(row, start & ~7);
        ClearWord(row, (end - 1) & ~7);
        count =
            kernels.shade(line, lowest, highest, workspace.nearest, row.colours, row.hit, nullptr);
    }
    row.count = static_cast<int16_t>(count);
    row.noted = false;
    row.first = static_cast<int16_t>(lowest);
    row.last = static_cast<int16_t>(highest);
    row.coveredTests = coveredTests;
}

void NoteRowWords(RowPixels& row) noexcept {
    uint64_t whole = 0, part = 0;
    if (row.count > 0) {
        // Without a branch: which words are covered follows the picture.
        for (int w = (row.first - LeftColumn) / 8; w <= (row.last - LeftColumn) / 8; ++w) {
            uint64_t keep;
            std::memcpy(&keep, row.hit + w * 8, sizeof keep);
            whole |= uint64_t{keep == ~uint64_t{0}} << w;
            part |= uint64_t{keep + 1 > 1} << w;
        }
    }
    row.wholeWords = whole;
    row.partWords = part;
    row.noted = true;
}

void CopyRowPixels(const RowPixels& from, RowPixels& to) noexcept {
    // Everything before the arrays: the counts, the bounds and the words' notes.
    std::memcpy(&to, &from, offsetof(RowPixels, colours));
    if (from.first > from.last) return;
    const RowWords words = WordsOf(from);
    const auto bytes = static_cast<size_t>(words.end - words.start);
    std::memcpy(to.colours + words.start, from.colours + words.start, bytes);
    std::memcpy(to.hit + words.start, from.hit + words.start, bytes);
}

void WriteRowPixels(platform::Machine& machine, int16_t y, const RowPixels& row, int16_t& pixelX) {
    const auto screenY = static_cast<int16_t>(y + platform::CentreY);
    if (row.count > 0 && !platform::PixelsWatched(machine) &&
        !platform::PortReadsOrStops(machine.keyboard, platform::ScanEsc)) {
        // Nothing can press Esc before the row's end: it goes in whole.
        if (row.noted) {
            platform::StoreWords(machine.frameBuffer, screenY * platform::ScreenWidth, row.colours,
                                 row.hit, row.wholeWords, row.partWords);
        } else {
            const RowWords words = WordsOf(row);
            platform::StoreMasked(
                machine.frameBuffer, screenY * platform::ScreenWidth + words.start,
                words.end - words.start, row.colours + words.start, row.hit + words.start);
        }
        platform::AnnounceUnwatchedPixels(machine, row.count);
        pixelX = RightColumn + 1;
        return;
    }
    for (int x = row.first; x <= row.last; ++x) {
        const int i = x - LeftColumn;
        if (row.hit[i] == 0) continue;
        pixelX = static_cast<int16_t>(x);
        PlotPixel(machine, static_cast<int16_t>(pixelX + platform::CentreX), screenY,
                  row.colours[i]);
        platform::Announce(machine, platform::Moment::PixelWritten);
        if (platform::ReadPort60(machine.keyboard) == platform::ScanEsc) {
            throw platform::ProgramExit{platform::ExitOk};
        }
    }
    pixelX = RightColumn + 1;
}
