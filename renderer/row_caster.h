#pragma once

#include <cstdint>

namespace platform {
struct Machine;
}
struct Scene;
struct FacePlanes;
struct MonotoneFlags;
struct AngleTables;

// The tables a frame's rows are cast from. They stay unchanged from BeginFrame to EndFrame.
struct FrameTables {
    const Scene& scene;
    const FacePlanes& planes;
    const MonotoneFlags& monotone;
    int frame;  // the frame's number, 1..FrameCount
};

// How the frame loop casts its rows. The driver calls these in the program's own order, so that
// every keyboard test and every byte written lands where the program puts it:
//   BeginFrame  once the frame is projected and its planes and flags are current
//   PrepareRow  for each row, where its span lists are built, before the elapsed-time box
//   WriteRow    for each row after its Esc test: the row's pixels, left to right, each followed
//               by the test for Esc pressed (which ends the program by throwing)
//   EndFrame    after the last row, or while the frame is abandoned because the program ends
// A caster may compute a row's pixels however it likes, but must write exactly the bytes the
// program's own steps write, in the same order.
class RowCaster {
  public:
    virtual ~RowCaster() = default;
    // Where the program starts, before its start-up: a caster may start on the frames that the
    // start-up leads to (the mesh, turned to its starting orientation), since nothing before the
    // first frame depends on input; BeginFrame then checks what it made against the program's
    // own tables, as for any frame worked out ahead.
    virtual void ProgramStarts() {}
    // Where the start-up builds its angle tables, and then its mesh: a caster that holds the
    // tables, or the mesh built from them, made by the program's own steps (which depend on
    // nothing but themselves) may return them, and the driver takes them there. By default there
    // are none.
    virtual const AngleTables* AngleTablesAhead() { return nullptr; }
    virtual const Scene* MeshAhead() { return nullptr; }
    // Where the frame's face outlines are drawn, once it is projected and before BeginFrame: a
    // caster that has worked out ahead what the graphics kernel's MoveTo and LineTo calls for
    // the outlines of exactly this scene light may draw them here as a whole (the same bytes,
    // write count and current point) and return true; otherwise the driver draws them.
    virtual bool DrawOutlines(platform::Machine& /*machine*/, const Scene& /*scene*/,
                              int /*frame*/) {
        return false;
    }
    // Where the frame is projected: a caster that has worked out ahead, from exactly the
    // vertices, faces and constants of `scene`, the frame's screen positions, face planes and
    // monotone flags may return them, and the driver takes each where the program computes it.
    // They must stay unchanged until BeginFrame. By default there are none.
    virtual const FrameTables* TablesAhead(const Scene& /*scene*/, int /*frame*/) {
        return nullptr;
    }
    // Where the solid turns after the frame's rows: a caster that has worked out ahead the turn
    // of exactly `scene`'s vertices with `angles` may return the turned solid, whose vertices
    // the driver takes. By default there is none.
    virtual const Scene* TurnAhead(const Scene& /*scene*/, const AngleTables& /*angles*/,
                                   int /*frame*/) {
        return nullptr;
    }
    virtual void BeginFrame(const FrameTables& tables) = 0;
    virtual void PrepareRow(int16_t y) = 0;
    virtual void WriteRow(platform::Machine& machine, int16_t y, int16_t& pixelX) = 0;
    // `completed` is false when the frame ends early (Esc, Ctrl+Break, a closed window, any
    // exception). Never throws: it runs while an exception unwinds the frame.
    virtual void EndFrame(bool completed) noexcept = 0;
};
