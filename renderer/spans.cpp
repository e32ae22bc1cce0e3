/*
 * Works out which columns of a row each projected face covers, by counting crossings of its
 * outline from the left. The monotone flags are made once the screen positions are set; each row
 * then rebuilds and sorts every face's crossing list, which InsideSpan reads. Flags and lists must
 * come from the same screen positions, or crossings at vertices go missing or double up.
 */
#include "renderer/spans.h"

// All column and row arithmetic is 16-bit signed, as the screen tables are: every result is
// cut back to 16 bits, and a division truncates toward zero.

namespace {

int16_t Wrap16(int value) {
    return static_cast<int16_t>(value);
}

}  // namespace

bool IsStrictlyBetween(int16_t a, int16_t b, int16_t c) {
    return (b < a && a < c) || (c < a && a < b);
}

// A corner where the outline turns back gets 0: rows 10, 20, 30 flag the middle corner, rows 10,
// 20, 10 do not.
void MarkMonotoneVertices(MonotoneFlags& monotone, const Scene& scene) {
    monotone = MonotoneFlags{};
    for (int f = 1; f <= FaceCount; ++f) {
        const Face& face = scene.faces[f];
        const int n = face.vertexCount;
        uint8_t* flags = monotone.flags[f];
        auto row = [&](int slot) { return scene.screenY[face.vertices[slot]]; };
        // Slot n + 1 is the closing slot, so the last corner's successor is the first corner.
        for (int k = 2; k <= n; ++k) {
            flags[k] = IsStrictlyBetween(row(k), row(k - 1), row(k + 1)) ? 1 : 0;
        }
        // Slot 1 has no corner slot before it, so its predecessor is the last corner.
        flags[1] = IsStrictlyBetween(row(1), row(n), row(2)) ? 1 : 0;
    }
}

void BuildSpanList(SpanTables& spans, const MonotoneFlags& monotone, const Scene& scene, int16_t y,
                   int f) {
    const Face& face = scene.faces[f];
    SpanList& list = spans.spanLists[f];
    int16_t count = 0;
    for (int i = 1; i <= face.vertexCount; ++i)
        AddEdgeCrossing(list, count, scene, monotone, f, i, y);
    list.crossingCount = count;
}

void SwapIntegers(int16_t& a, int16_t& b) {
    const int16_t kept = a;
    a = b;
    b = kept;
}

void SortSpanList(SpanTables& spans, int f) {
    SpanList& list = spans.spanLists[f];
    bool exchanged;
    do {
        exchanged = false;
        for (int k = 1; k <= list.crossingCount - 1; ++k) {
            if (list.crossings[k] > list.crossings[k + 1]) {
                SwapIntegers(list.crossings[k], list.crossings[k + 1]);
                exchanged = true;
            }
        }
    } while (exchanged);
}

bool InsideSpan(const SpanTables& spans, int16_t x, int f) {
    const SpanList& list = spans.spanLists[f];
    for (int k = 1; k <= list.crossingCount; ++k) {
        // The first threshold beyond x decides: crossings 10 and 20 give thresholds 9 and 19, so
        // columns 9 to 18 are inside and 19 is not.
        if (Wrap16(list.crossings[k] - 1) > x) return k % 2 == 0;
    }
    return false;
}

void BuildRowSpans(SpanTables& spans, const MonotoneFlags& monotone, const Scene& scene,
                   int16_t y) {
    for (int f = 1; f <= FaceCount; ++f) {
        BuildSpanList(spans, monotone, scene, y, f);
        SortSpanList(spans, f);
    }
}
