#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "fast/row_pool.h"
#include "fast/row_renderer.h"
#include "fast/vector_path.h"
#include "renderer/row_caster.h"

// The fast renderer behind the driver's row seam: each row's pixels computed by the fast row
// renderer, on `threads` threads (1: on the program's own thread, as each row comes), and
// written exactly as the program writes them.
class FastCaster final : public RowCaster, private RowJob {
  public:
    explicit FastCaster(int threads = 1, VectorPath path = ChosenVectorPath());
    ~FastCaster() override;

    void BeginFrame(const FrameTables& tables) override;
    void PrepareRow(int16_t y) override;
    void WriteRow(platform::Machine& machine, int16_t y, int16_t& pixelX) override;
    void EndFrame(bool completed) noexcept override;

    VectorPath Path() const { return path_; }
    int Threads() const { return pool_ ? pool_->Threads() : 1; }
    int64_t PixelsWritten() const { return pixelsWritten_; }
    int64_t CoveredTests() const { return coveredTests_; }

  private:
    void ComputeRow(int index, unsigned frame, int worker) noexcept override;

    VectorPath path_;
    const LaneKernels& kernels_;
    std::unique_ptr<FrameSetup> setup_ = std::make_unique<FrameSetup>();
    std::unique_ptr<RowPixels[]> rows_;
    std::unique_ptr<std::unique_ptr<RowWorkspace>[]> workspaces_;  // one per thread
    const Scene* scene_ = nullptr;
    const MonotoneFlags* monotone_ = nullptr;
    const RowPixels* row_ = nullptr;  // the row PrepareRow made ready
    // The pool outlives the frame, so a frame's end always finds its workers.
    std::unique_ptr<RowPool> pool_;
    std::optional<RowPool::Frame> frame_;
    int64_t pixelsWritten_ = 0;
    int64_t coveredTests_ = 0;
};
