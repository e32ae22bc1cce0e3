#include "fast/fast_caster.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "fast/outline_sketch.h"
#include "renderer/projection.h"
#include "renderer/turns.h"

namespace {

template <typename T, size_t N>
bool SameBits(const T (&a)[N], const T (&b)[N]) {
    return std::memcmp(a, b, sizeof a) == 0;
}

bool SameSingle(Single a, Single b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The faces' corners as the program reads them: each face's count and its slots 1 to count + 1.
// The slots past them are never read, but they are alike too where both copies come from one
// mesh: one comparison of the whole tables then answers.
bool SameFaces(const Scene& a, const Scene& b) {
    if (SameBits(a.faces, b.faces)) return true;
    for (int f = 1; f <= FaceCount; ++f) {
        const Face& x = a.faces[f];
        const Face& y = b.faces[f];
        const int slots = std::min<int>(x.vertexCount + 1, MaxFaceVertices);
        if (x.vertexCount != y.vertexCount ||
            std::memcmp(x.vertices + 1, y.vertices + 1, static_cast<size_t>(slots)) != 0) {
            return false;
        }
    }
    return true;
}

// The flags of the faces' corners (slots 1 to count), with the faces already found the same.
bool SameFlags(const MonotoneFlags& a, const MonotoneFlags& b, const Scene& scene) {
    if (SameBits(a.flags, b.flags)) return true;
    for (int f = 1; f <= FaceCount; ++f) {
        const auto corners =
            static_cast<size_t>(std::min<int>(scene.faces[f].vertexCount, MaxFaceVertices));
        if (std::memcmp(a.flags[f] + 1, b.flags[f] + 1, corners) != 0) return false;
    }
    return true;
}

bool SameVertices(const Scene& a, const Scene& b) {
    return SameBits(a.vertexX, b.vertexX) && SameBits(a.vertexY, b.vertexY) &&
           SameBits(a.vertexZ, b.vertexZ);
}

// The frame's solid in the caster's copy, `turned`, and the sequence's first, `start`, whose faces
// and constants every frame of the sequence keeps, against the program's `b`: the turned
// vertices, and everything else the projection, planes and flags are worked out from. The faces
// and constants are compared with the program's thread's own copy of them, whose lines stay in
// its cache; the workers' copy of every frame would come from theirs.
bool SameSolid(const Scene& turned, const Scene& start, const Scene& b) {
    return SameVertices(turned, b) && SameFaces(start, b) && SameSingle(start.cameraX, b.cameraX) &&
           SameSingle(start.cameraY, b.cameraY) && SameSingle(start.cameraZ, b.cameraZ) &&
           SameSingle(start.focalLength, b.focalLength) &&
           SameSingle(start.inverseFocal, b.inverseFocal) && SameSingle(start.lightX, b.lightX) &&
           SameSingle(start.lightY, b.lightY) && SameSingle(start.lightZ, b.lightZ) &&
           SameSingle(start.lightPower, b.lightPower);
}

// Whether the caster's copy of a frame holds exactly the program's tables, as far as anything
// reads them.
bool SameTables(const FastCaster::FrameState& state, const Scene& start,
                const FrameTables& tables) {
    const Scene& a = state.scene;
    const Scene& b = tables.scene;
    return SameSolid(a, start, b) && SameBits(a.screenX, b.screenX) &&
           SameBits(a.screenY, b.screenY) &&
           SameBits(state.planes.facePlaneP, tables.planes.facePlaneP) &&
           SameBits(state.planes.facePlaneQ, tables.planes.facePlaneQ) &&
           SameBits(state.planes.facePlaneD, tables.planes.facePlaneD) &&
           SameBits(state.planes.usable, tables.planes.usable) &&
           SameFlags(state.monotone, tables.monotone, b);
}

// The face outlines depend on the faces and the screen positions alone.
bool SameOutlines(const Scene& projected, const Scene& start, const Scene& b) {
    return SameFaces(start, b) && SameBits(projected.screenX, b.screenX) &&
           SameBits(projected.screenY, b.screenY);
}

}  // namespace

FastCaster::FastCaster(int threads, VectorPath path)
    : path_(path), kernels_(KernelsOf(path)), threads_(std::max(threads, 1)) {
    angles_ = std::make_unique<AngleTables>();
    BuildAngleTables(*angles_);
    mesh_ = std::make_unique<Scene>();
    BuildMesh(*mesh_, *angles_);
    sketch_ = std::make_unique<platform::LineSketch>();
    leadSketches_ = std::make_unique<platform::LineSketch[]>(threads_);
    start_ = std::make_unique<Scene>();
    const bool pooled = threads_ > 1;
    states_ = std::make_unique<FrameState[]>(pooled ? StateCount : 1);
    rows_ = std::make_unique<RowPixels[]>(pooled ? RingFrames * RowCount : 1);
    workspaces_ = std::make_unique<std::unique_ptr<Workspace>[]>(threads_);
    for (int i = 0; i < threads_; ++i) workspaces_[i] = std::make_unique<Workspace>();
    if (pooled) {
        RowJob& job = *this;
        const int workers = threads_ - 1;
        pool_ = std::make_unique<RowPool>(workers, RowCount, RingFrames, BandParts,
                                          workers >= RowPool::ManyWorkers ? BandParts : SetupParts,
                                          job, threads_ <= HelpingThreads);
    }
}

FastCaster::~FastCaster() {
    pool_.reset();
}

void FastCaster::AdvanceFrame(int64_t frame) noexcept {
    if (frame == 0) {
        // The program's start-up, its constants set before the start and its vertices made,
        // turned and projected in the start parts with its faces: the rest of the frame's tables.
        MakeFaceTables(StateOf(0));
        return;
    }
    // The program's next frame: the turn after the last one, then its tables.
    FrameState& next = StateOf(frame);
    // The faces and constants once a sequence in each frame's place: written again every frame,
    // every thread that reads them would fetch them anew.
    if (next.solidOf != sequence_) {
        next.scene = *start_;
        next.solidOf = sequence_;
    }
    TakeVertices(next.scene, StateOf(frame - 1).scene);
    TurnSolid(next.scene, *angles_);
    MakeTables(next);
}

void FastCaster::PrepareFrame(int64_t frame, int parts) noexcept {
    FrameState& state = StateOf(frame);
    if (frame == 0 && makeFirstTables_) MakeTables(state);
    // What the start writes, claimed for writing all at once: every worker read it six frames
    // ago, and each line would otherwise be claimed back from them as the start reaches it.
    FrameSetup& setup = state.setup;
    ForeseeLines<true>(setup.edgeTable.edges,
                       sizeof(Edge) * static_cast<size_t>(setup.edgeTable.first[FaceCount + 1]));
    ForeseeLines<true>(setup.minY, sizeof setup.minY);
    ForeseeLines<true>(setup.maxY, sizeof setup.maxY);
    ForeseeLines<true>(setup.rowStart, sizeof setup.rowStart);
    // And everything after the edge table: the per-face terms, extents and radii.
    ForeseeLines<true>(&setup.usable, sizeof(FrameSetup) - offsetof(FrameSetup, usable));
    StartFrameSetup(setup, state.scene, state.planes, state.monotone);
    // The walk's work follows the entries, which crowd the rows the solid covers.
    const int32_t entries = setup.rowStart[RowCount];
    int row = 0;
    for (int part = 0; part <= parts; ++part) {
        const int64_t share = int64_t{entries} * part / parts;
        while (row < RowCount && setup.rowStart[row] < share) ++row;
        state.bandStart[part] = static_cast<int16_t>(part == parts ? RowCount : row);
    }
}

void FastCaster::StartPart(int part) noexcept {
    // The vertices of a share of the ring positions, as the program's start-up builds them (the
    // mesh, made once) and then turns them about vertex 1. Vertex 1 turned about itself stays
    // where it is, but is worked out here as the program works it out, before the others turn
    // about it.
    Single pivotX = mesh_->vertexX[Pivot], pivotY = mesh_->vertexY[Pivot],
           pivotZ = mesh_->vertexZ[Pivot];
    TurnToStart(*angles_, pivotX, pivotY, pivotZ, pivotX, pivotY, pivotZ);
    Scene& scene = StateOf(0).scene;
    const int first = 1 + part * SideFaceCount / StartParts;
    const int last = (part + 1) * SideFaceCount / StartParts;
    for (int v = 2 * first - 1; v <= 2 * last; ++v) {
        scene.vertexX[v] = mesh_->vertexX[v];
        scene.vertexY[v] = mesh_->vertexY[v];
        scene.vertexZ[v] = mesh_->vertexZ[v];
        if (v == Pivot) {
            scene.vertexX[v] = pivotX;
            scene.vertexY[v] = pivotY;
            scene.vertexZ[v] = pivotZ;
        } else {
            TurnToStart(*angles_, scene.vertexX[v], scene.vertexY[v], scene.vertexZ[v], pivotX,
                        pivotY, pivotZ);
        }
        // Projected here too: the frame's tables, which every worker waits for, are made on
        // one worker once all the parts are done.
        ProjectVertex(scene, scene.vertexX[v], scene.vertexY[v], scene.vertexZ[v], scene.screenX[v],
                      scene.screenY[v]);
    }
    // The faces with the first share, for the frame and for the sequence's later frames.
    if (part == 0) {
        std::copy(std::begin(mesh_->faces), std::end(mesh_->faces), scene.faces);
        std::copy(std::begin(mesh_->faces), std::end(mesh_->faces), start_->faces);
    }
}

void FastCaster::PreparePart(int64_t frame, int part) noexcept {
    FrameState& state = StateOf(frame);
    WalkRowBand(state.setup, state.bandStart[part], state.bandStart[part + 1]);
}

void FastCaster::MakeTables(FrameState& state) noexcept {
    ProjectVertices(state.scene);
    MakeFaceTables(state);
}

void FastCaster::MakeFaceTables(FrameState& state) noexcept {
    PrepareFacePlanes(state.planes, state.scene);
    MarkMonotoneVertices(state.monotone, state.scene);
}

void FastCaster::LeadFrame(int64_t frame, int worker) noexcept {
    // The outlines, which the program's thread draws first, made beside the rows of the frame
    // before rather than with the frame's preparation, which the other workers wait for. They
    // are sketched where the worker's own cache holds the sketch, and only what drawing them
    // reads goes to the frame, in order: the program's thread reads it at one pass.
    FrameState& state = StateOf(frame);
    platform::LineSketch& sketch = leadSketches_[worker];
    platform::ClearSketch(sketch);
    SketchFaceOutlines(state.scene, sketch);
    platform::FinishSketch(sketch);
    platform::CopyFinishedSketch(sketch, state.outlines);
}

void FastCaster::ComputeRow(int64_t frame, int row, int slot, int worker) noexcept {
    // Computed where the worker's own cache holds it, then copied to the ring at once
    // (DeliverRow): the slot's lines were last read by the program's thread, and each pass of
    // the kernels would wait for them. They are claimed for writing first, and come while the
    // row is computed.
    RowPixels& slotRow = rows_[slot];
    ForeseeLines<true>(&slotRow, sizeof slotRow);
    RowWorkspace& workspace = workspaces_[worker]->space;
    const FrameSetup& setup = StateOf(frame).setup;
    // A frame's first row on this worker: the terms of all faces at once, not as rows meet them.
    if (workspace.lastSetup != &setup) {
        ForeseeFaceTerms(setup);
        workspace.lastSetup = &setup;
    }
    const auto y = static_cast<int16_t>(row + platform::TopRow);
    ForeseeRowFaces(setup, y);
    ComputeRowPixels(setup, kernels_, y, workspace, workspace.row);
    // Here rather than on the program's thread, which writes every row.
    NoteRowWords(workspace.row);
}

void FastCaster::DeliverRow(int64_t, int, int slot, int worker) noexcept {
    CopyRowPixels(workspaces_[worker]->space.row, rows_[slot]);
}

void FastCaster::ProgramStarts() {
    if (!pool_) return;
    // Frame 1 of the program is the sequence's frame 0, which the workers make while the
    // program's thread goes through the start-up: its vertices in parts, turned and projected,
    // and its faces; then its planes and flags, and then its outlines, led as any later frame's.
    pool_->Quiesce();
    FrameState& first = StateOf(0);
    first.solidOf = ++sequence_;
    // The constants before the start, which the start parts project with: the sequence's first
    // frame's, and those the later frames keep.
    SetSceneConstants(first.scene);
    SetSceneConstants(*start_);
    makeFirstTables_ = false;
    firstFrame_ = 1;
    frame_ = -1;
    pool_->Start(FrameCount, StartParts);
    sequenceRuns_ = true;
}

void FastCaster::ForeseeRow(int64_t frame, int row) noexcept {
    ForeseeRowFaces(StateOf(frame).setup, static_cast<int16_t>(row + platform::TopRow));
}

void FastCaster::ForeseeFrame(int64_t frame) noexcept {
    ForeseeFaceTerms(StateOf(frame).setup);
}

void FastCaster::StartSequence(const Scene& scene, int frame, const FrameTables* tables) {
    pool_->Quiesce();
    FrameState& first = StateOf(0);
    first.scene = scene;
    *start_ = scene;
    first.solidOf = ++sequence_;
    makeFirstTables_ = tables == nullptr;
    if (tables != nullptr) {
        first.planes = tables->planes;
        first.monotone = tables->monotone;
    }
    firstFrame_ = frame;
    frame_ = tables != nullptr ? 0 : -1;
    pool_->Start(std::max(FrameCount - frame + 1, 1));
    sequenceRuns_ = true;
}

bool FastCaster::DrawOutlines(platform::Machine& machine, const Scene& scene, int frame) {
    // A sketch made ahead: only for a frame that BeginFrame will take from the caster's own
    // copy, the one after the frame just written, in a sequence that runs.
    const int64_t next = frame - firstFrame_;
    if (pool_ && sequenceRuns_ && next == frame_ + 1 && pool_->WaitLed(next)) {
        const FrameState& state = StateOf(next);
        if (SameOutlines(state.scene, *start_, scene)) {
            if (!platform::DrawSketch(machine, state.outlines)) return false;
            ++outlinesAhead_;
            return true;
        }
    }
    // Otherwise (one thread, or a frame nobody foresaw) a sketch made here, for the shared edges
    // it traces once.
    platform::ClearSketch(*sketch_);
    SketchFaceOutlines(scene, *sketch_);
    return platform::DrawSketch(machine, *sketch_);
}

const FrameTables* FastCaster::TablesAhead(const Scene& scene, int frame) {
    if (!pool_) return nullptr;
    const int64_t next = frame - firstFrame_;
    if (!sequenceRuns_ || next != frame_ + 1) {
        // A frame the workers do not hold: they start on it now, from the solid as it stands,
        // and work out its projection, planes and flags themselves while the program works out
        // its own; BeginFrame checks those against the program's.
        StartSequence(scene, frame, nullptr);
        return nullptr;
    }
    if (next == 0 || !pool_->WaitPrepared(next)) return nullptr;
    const FrameState& state = StateOf(next);
    if (!SameSolid(state.scene, *start_, scene)) return nullptr;
    // The planes and flags, which a worker made, asked for now: the program takes them once it
    // has drawn the outlines.
    ForeseeLines(&state.planes, sizeof state.planes);
    ForeseeLines(&state.monotone, sizeof state.monotone);
    ahead_.emplace(FrameTables{state.scene, state.planes, state.monotone, frame});
    ++tablesAhead_;
    return &*ahead_;
}

const Scene* FastCaster::TurnAhead(const Scene& scene, const AngleTables& angles, int frame) {
    // The turn of the frame just written, which the next frame of the sequence holds.
    if (!pool_ || !sequenceRuns_ || frame - firstFrame_ != frame_ ||
        !SameVertices(scene, vertices_) || !SameBits(angles.cosTable, angles_->cosTable) ||
        !SameBits(angles.sinTable, angles_->sinTable) || !pool_->WaitPrepared(frame_ + 1)) {
        return nullptr;
    }
    ++turnsAhead_;
    return &StateOf(frame_ + 1).scene;
}

void FastCaster::BeginFrame(const FrameTables& tables) {
    lastRow_ = -1;
    if (!pool_) {
        PrepareFrameSetup(states_[0].setup, tables.scene, tables.planes, tables.monotone);
        return;
    }
    const int64_t frame = tables.frame - firstFrame_;
    // The vertices the frame's turn starts from, kept: once the frame is written its state may
    // take a frame ahead.
    TakeVertices(vertices_, tables.scene);
    if (sequenceRuns_ && frame == frame_ + 1 && pool_->WaitPrepared(frame) &&
        SameTables(StateOf(frame), *start_, tables)) {
        frame_ = frame;
        ++framesAhead_;
        return;
    }
    StartSequence(tables.scene, tables.frame, &tables);
}

void FastCaster::PrepareRow(int16_t y) {
    const int row = y - platform::TopRow;
    if (!pool_) {
        ComputeRowPixels(states_[0].setup, kernels_, y, workspaces_[0]->space, rows_[0]);
        row_ = &rows_[0];
        return;
    }
    // The rows before are written: their slots may take rows ahead. Released eight at a time:
    // the workers are a whole ring ahead, and each release takes the line the watching worker
    // reads.
    if (row > 0 && row % 8 == 0) pool_->Release(frame_, row - 1);
    const int slot = pool_->Take(frame_, row);
    row_ = &rows_[slot];
    // The next row's lines, which a worker wrote, asked for while this one is written.
    if (row + 1 < RowCount) {
        ForeseeLines(&rows_[(slot + 1) % pool_->Slots()], sizeof(RowPixels));
        pool_->Foresee(frame_, row + 1);
    }
}

void FastCaster::WriteRow(platform::Machine& machine, int16_t y, int16_t& pixelX) {
    // Counted first: the row may end the program after any of its pixels.
    coveredTests_ += row_->coveredTests;
    WriteRowPixels(machine, y, *row_, pixelX);
    pixelsWritten_ += row_->count;
    lastRow_ = y;
}

void FastCaster::EndFrame(bool completed) noexcept {
    row_ = nullptr;
    if (!pool_) return;
    if (completed) {
        pool_->Release(frame_, RowCount - 1);
    } else {
        // An early end: the workers stop at once; the next frame starts a sequence anew.
        pool_->Stop();
        sequenceRuns_ = false;
    }
}
