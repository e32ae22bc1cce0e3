#pragma once

#include <cstdint>

#include "renderer/row_caster.h"
#include "renderer/spans.h"

// The program's rows exactly as written: all 124 span lists built and sorted for every row,
// and every pixel searching every face with a non-empty list.
class LiteralCaster final : public RowCaster {
  public:
    // The span lists are the program's own table. `countCoveredTests` also counts the
    // (pixel, face) pairs whose span covers the pixel, for the benchmark's figures.
    explicit LiteralCaster(SpanTables& spans, bool countCoveredTests = false)
        : spans_(spans), countCoveredTests_(countCoveredTests) {}

    void BeginFrame(const FrameTables& tables) override;
    void PrepareRow(int16_t y) override;
    void WriteRow(platform::Machine& machine, int16_t y, int16_t& pixelX) override;
    void EndFrame(bool completed) noexcept override;

    int64_t PixelsWritten() const { return pixelsWritten_; }
    int64_t CoveredTests() const { return coveredTests_; }

  private:
    SpanTables& spans_;
    const Scene* scene_ = nullptr;
    const FacePlanes* planes_ = nullptr;
    const MonotoneFlags* monotone_ = nullptr;
    bool countCoveredTests_;
    int64_t pixelsWritten_ = 0;
    int64_t coveredTests_ = 0;
};
