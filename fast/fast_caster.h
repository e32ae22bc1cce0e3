#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "fast/row_pool.h"
#include "fast/row_renderer.h"
#include "fast/vector_path.h"
#include "platform/graphics.h"
#include "renderer/row_caster.h"
#include "support/angles.h"

// The fast renderer behind the driver's row seam: each row's pixels computed by the fast row
// renderer and written exactly as the program writes them. On one thread a row is computed on
// the program's own thread as it comes. With more, worker threads compute rows ahead, across
// frame boundaries too: the solid's turns do not depend on input, so the caster runs its own
// copy of the geometry forward, and at each frame's start checks its copy against the
// program's tables, starting afresh from those when they differ. Up to HelpingThreads threads
// the program's thread computes rows too, from the bottom of a frame, while it would wait; from
// there on it only writes.
class FastCaster final : public RowCaster, private RowJob {
  public:
    explicit FastCaster(int threads = 1, VectorPath path = ChosenVectorPath());
    ~FastCaster() override;

    void ProgramStarts() override;
    const AngleTables* AngleTablesAhead() override { return angles_.get(); }
    const Scene* MeshAhead() override { return mesh_.get(); }
    const FrameTables* TablesAhead(const Scene& scene, int frame) override;
    bool DrawOutlines(platform::Machine& machine, const Scene& scene, int frame) override;
    const Scene* TurnAhead(const Scene& scene, const AngleTables& angles, int frame) override;
    void BeginFrame(const FrameTables& tables) override;
    void PrepareRow(int16_t y) override;
    void WriteRow(platform::Machine& machine, int16_t y, int16_t& pixelX) override;
    void EndFrame(bool completed) noexcept override;

    VectorPath Path() const { return path_; }
    int Threads() const { return threads_; }
    int64_t PixelsWritten() const { return pixelsWritten_; }
    int64_t CoveredTests() const { return coveredTests_; }
    // Frames whose rows were computed from the caster's own copy of the geometry.
    int64_t FramesAhead() const { return framesAhead_; }
    // Frames whose face outlines were drawn from a sketch worked out ahead.
    int64_t OutlinesAhead() const { return outlinesAhead_; }
    // Frames whose projection, planes and flags, and turns, the program took from the caster.
    int64_t TablesTaken() const { return tablesAhead_; }
    int64_t TurnsTaken() const { return turnsAhead_; }

    // A frame's walk along the edges: at once, by the worker that started the frame, which then
    // has what the walk reads in its own cache; split, each band's worker would fetch it. From
    // RowPool::ManyWorkers on, though, a frame's rows go by faster than one worker walks a frame,
    // and the walk is shared in BandParts bands of rows, as it is for a sequence's first frames,
    // which the workers wait for (RowPool::FirstFrames).
    static constexpr int SetupParts = 1;
    static constexpr int BandParts = 4;
    static_assert(SetupParts <= BandParts, "bands for the most parts a frame has");
    // Up to this many threads the program's thread computes rows too while it would wait:
    // with fewer than RowPool::ManyWorkers workers, they are what it waits for.
    static constexpr int HelpingThreads = RowPool::ManyWorkers;
    // The start-up's vertices, made in shares of the ring by the workers as they wake.
    static constexpr int StartParts = 4;

    // The tables of one frame as the caster keeps them, each on lines of its own: workers write
    // one while others read the next.
    struct alignas(64) FrameState {
        Scene scene;
        FacePlanes planes;
        MonotoneFlags monotone;
        FrameSetup setup;
        // With more threads, the face outlines as the graphics kernel would draw them (from
        // frame 1 of a sequence on, as the frame's lead).
        platform::LineSketch outlines;
        // The sequence whose faces and constants `scene` holds: they stay for all its frames.
        uint32_t solidOf = 0;
        // Where each part of the walk along the edges starts, counted from the top row, and
        // where the last ends: bands of about as many face entries each.
        int16_t bandStart[BandParts + 1] = {};
    };

  private:
    void AdvanceFrame(int64_t frame) noexcept override;
    void StartPart(int part) noexcept override;
    void PrepareFrame(int64_t frame, int parts) noexcept override;
    void PreparePart(int64_t frame, int part) noexcept override;
    void LeadFrame(int64_t frame, int worker) noexcept override;
    void ComputeRow(int64_t frame, int row, int slot, int worker) noexcept override;
    void DeliverRow(int64_t frame, int row, int slot, int worker) noexcept override;
    void ForeseeRow(int64_t frame, int row) noexcept override;
    void ForeseeFrame(int64_t frame) noexcept override;
    FrameState& StateOf(int64_t frame) { return states_[frame % StateCount]; }
    // The frame's projection, planes and flags, from its solid, as the program works them out.
    static void MakeTables(FrameState& state) noexcept;
    // Its planes and flags alone, from a solid already projected.
    static void MakeFaceTables(FrameState& state) noexcept;
    // A sequence from the frame `frame` of the program, whose solid is `scene`: with the
    // program's tables from `tables`, or without, from the projection, planes and flags the
    // first claim works out, before the program has them.
    void StartSequence(const Scene& scene, int frame, const FrameTables* tables);

    // The frames a worker may be computing, or preparing, while the program writes one.
    static constexpr int RingFrames = 3;
    static constexpr int StateCount = RowPool::FramesKept(RingFrames);

    VectorPath path_;
    const LaneKernels& kernels_;
    const int threads_;
    // The start-up's angle tables and mesh, the same for every run: made once, with the
    // program's own steps.
    std::unique_ptr<AngleTables> angles_;
    std::unique_ptr<Scene> mesh_;
    std::unique_ptr<platform::LineSketch> sketch_;  // outlines sketched on the program's thread
    // Each thread's own sketch, where a lead is drawn before its outlines go to their frame.
    std::unique_ptr<platform::LineSketch[]> leadSketches_;
    std::unique_ptr<FrameState[]> states_;  // one for a single thread
    // The solid the sequence started from, as the program's thread copied it: every frame of
    // the sequence has its faces and constants.
    std::unique_ptr<Scene> start_;
    std::unique_ptr<RowPixels[]> rows_;  // the pool's ring, or the one row of a single thread
    // One per thread, on lines of its own: each worker writes its own all the time.
    struct alignas(64) Workspace {
        RowWorkspace space;
    };
    std::unique_ptr<std::unique_ptr<Workspace>[]> workspaces_;
    // The pool outlives every sequence, and stops before what it computes from goes.
    std::unique_ptr<RowPool> pool_;
    uint32_t sequence_ = 0;  // counts the sequences started
    // What the program's thread changes as it writes, from here on, on lines that the workers,
    // who read the fields above at every row, do not share: else where the caster lands in
    // memory would decide whether each row's write takes a line from every worker.
    alignas(64) bool sequenceRuns_ = false;
    bool makeFirstTables_ = false;    // frame 0's tables are the first claim's work
    int firstFrame_ = 0;              // the program's number of the sequence's frame 0
    int64_t frame_ = 0;               // the sequence's frame being written (-1: none yet)
    const RowPixels* row_ = nullptr;  // the row PrepareRow made ready
    int16_t lastRow_ = 0;
    int64_t pixelsWritten_ = 0;
    int64_t coveredTests_ = 0;
    int64_t framesAhead_ = 0;
    int64_t outlinesAhead_ = 0;
    int64_t tablesAhead_ = 0;
    int64_t turnsAhead_ = 0;
    std::optional<FrameTables> ahead_;  // what TablesAhead returned last
    Scene vertices_;                    // the vertices of the frame being written
};
