/*
 * Casts rows directly from the program's tables: BeginFrame keeps pointers to them, PrepareRow
 * builds the row's span lists and WriteRow casts from those lists, so the calls must come in that
 * order.
 */
#include "renderer/literal_caster.h"

#include "renderer/raycast.h"

void LiteralCaster::BeginFrame(const FrameTables& tables) {
    scene_ = &tables.scene;
    planes_ = &tables.planes;
    monotone_ = &tables.monotone;
}

void LiteralCaster::PrepareRow(int16_t y) {
    BuildRowSpans(spans_, *monotone_, *scene_, y);
    if (!countCoveredTests_) return;
    for (int f = 1; f <= FaceCount; ++f) {
        // A run includes both ends: 5 to 9 adds 5 tests.
        ForEachCoveredRun(spans_.spanLists[f],
                          [this](int first, int last) { coveredTests_ += last - first + 1; });
    }
}

void LiteralCaster::WriteRow(platform::Machine& machine, int16_t y, int16_t& pixelX) {
    pixelsWritten_ += CastRowPixels(machine, *scene_, *planes_, spans_, y, pixelX);
}

void LiteralCaster::EndFrame(bool) noexcept {
    scene_ = nullptr;
    planes_ = nullptr;
    monotone_ = nullptr;
}
