#include "fast/fast_caster.h"

FastCaster::FastCaster(int threads, VectorPath path) : path_(path), kernels_(KernelsOf(path)) {
    if (threads < 1) threads = 1;
    const int rowsKept = threads > 1 ? RowCount : 1;
    rows_ = std::make_unique<RowPixels[]>(rowsKept);
    workspaces_ = std::make_unique<std::unique_ptr<RowWorkspace>[]>(threads);
    for (int i = 0; i < threads; ++i) workspaces_[i] = std::make_unique<RowWorkspace>();
    if (threads > 1) pool_ = std::make_unique<RowPool>(threads, RowCount);
}

FastCaster::~FastCaster() {
    frame_.reset();
}

void FastCaster::BeginFrame(const FrameTables& tables) {
    scene_ = &tables.scene;
    monotone_ = &tables.monotone;
    PrepareFrameSetup(*setup_, tables.scene, tables.planes);
    if (pool_) frame_.emplace(*pool_, static_cast<RowJob&>(*this));
}

void FastCaster::ComputeRow(int index, unsigned, int worker) noexcept {
    ComputeRowPixels(*setup_, *scene_, *monotone_, kernels_,
                     static_cast<int16_t>(index + platform::TopRow), *workspaces_[worker],
                     rows_[index]);
}

void FastCaster::PrepareRow(int16_t y) {
    const int index = y - platform::TopRow;
    if (frame_) {
        frame_->Take(index);
        row_ = &rows_[index];
    } else {
        ComputeRowPixels(*setup_, *scene_, *monotone_, kernels_, y, *workspaces_[0], rows_[0]);
        row_ = &rows_[0];
    }
}

void FastCaster::WriteRow(platform::Machine& machine, int16_t y, int16_t& pixelX) {
    // Counted first: the row may end the program after any of its pixels.
    coveredTests_ += row_->coveredTests;
    WriteRowPixels(machine, y, *row_, pixelX);
    pixelsWritten_ += row_->count;
}

void FastCaster::EndFrame(bool) noexcept {
    frame_.reset();
    row_ = nullptr;
}
