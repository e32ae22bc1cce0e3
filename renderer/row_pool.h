#pragma once

#include <memory>

#include "renderer/row_renderer.h"

// Worker threads that compute all rows of a frame at once; the program's own thread then
// writes them in order, so the picture and every keyboard test stay as in a row-by-row run.
struct RowPool;

// threads: the number of threads computing rows, the caller's own included (at least 1).
std::unique_ptr<RowPool, void (*)(RowPool*)> StartRowPool(int threads);
int RowPoolThreads(const RowPool& pool);
// Computes rows -100..99 of the frame; returns them in order from the top, valid until the
// next call.
const RowPixels* ComputeFrameRows(RowPool& pool, const FrameSetup& setup, const Scene& scene,
                                  const MonotoneFlags& monotone);
