#include "app/pacing/cost_model.h"

#include "renderer/spans.h"

void MeasureRow(const Scene& scene, const MonotoneFlags& monotone, int16_t y, SpanTables& spans,
                RowWork& work) {
    BuildRowSpans(spans, monotone, scene, y);
    // Covering faces per column as differences first, then summed twice: once into counts per
    // column and once into the running totals.
    int32_t change[RowColumns + 1] = {};
    work.crossings = 0;
    work.nonEmptyFaces = 0;
    for (int f = 1; f <= FaceCount; ++f) {
        const SpanList& list = spans.spanLists[f];
        if (list.crossingCount == 0) continue;
        work.crossings += list.crossingCount;
        ++work.nonEmptyFaces;
        ForEachCoveredRun(list, [&change](int first, int last) {
            ++change[first - platform::LeftColumn];
            --change[last - platform::LeftColumn + 1];
        });
    }
    int32_t covering = 0;
    work.coveredUpTo[0] = 0;
    for (int i = 0; i < RowColumns; ++i) {
        covering += change[i];
        work.coveredUpTo[i + 1] = work.coveredUpTo[i] + covering;
    }
}
