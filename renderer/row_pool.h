#pragma once

#include <memory>

#include "renderer/row_renderer.h"

// Worker threads that compute the rows of a frame ahead of the program's own thread, which
// takes them in order from the top and writes them: the picture and every keyboard test stay
// as in a row-by-row run, while the writing overlaps the computing of later rows.
struct RowPool;

// threads: the number of threads computing rows, the caller's own included (at least 1).
std::unique_ptr<RowPool, void (*)(RowPool*)> StartRowPool(int threads);
int RowPoolThreads(const RowPool& pool);
// Starts computing rows -100..99 of the frame. The set-up, scene and flags must stay unchanged
// until every row has been taken with TakeRow.
void StartFrameRows(RowPool& pool, const FrameSetup& setup, const Scene& scene,
                    const MonotoneFlags& monotone);
// Row `index` (0 at the top) of the frame, computed by whichever thread got to it first; the
// caller computes rows itself rather than wait while some are still untaken.
const RowPixels& TakeRow(RowPool& pool, int index);
// Ends the frame early (the program is ending): rows not yet started are dropped, and this
// returns once no worker touches the frame's set-up, scene or flags any more.
void FinishFrameRows(RowPool& pool);
