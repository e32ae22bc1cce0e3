#pragma once

#include <cstdint>

#include "renderer/scene.h"

constexpr int SpanCapacity = 20;

struct SpanList {
    int16_t crossingCount;
    int16_t crossings[SpanCapacity + 1];  // 1-based
};

struct SpanTables {
    SpanList spanLists[FaceCount + 1];
};

struct MonotoneFlags {
    uint8_t flags[FaceCount + 1][MaxFaceVertices + 1];
};

bool IsStrictlyBetween(int16_t a, int16_t b, int16_t c);
void MarkMonotoneVertices(MonotoneFlags& monotone, const Scene& scene);
// The crossings of face f's outline with row y, in outline order. Crossings beyond
// SpanCapacity are dropped; the count stays at SpanCapacity.
void BuildSpanList(SpanTables& spans, const MonotoneFlags& monotone, const Scene& scene,
                   int16_t y, int f);
void SwapIntegers(int16_t& a, int16_t& b);
void SortSpanList(SpanTables& spans, int f);
bool InsideSpan(const SpanTables& spans, int16_t x, int f);
void BuildRowSpans(SpanTables& spans, const MonotoneFlags& monotone, const Scene& scene,
                   int16_t y);
