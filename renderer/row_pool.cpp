#include "renderer/row_pool.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

struct RowPool {
    std::vector<std::thread> workers;
    std::vector<std::unique_ptr<RowWorkspace>> workspaces;  // one per thread, [0] the caller's
    std::unique_ptr<RowPixels[]> rows = std::make_unique<RowPixels[]>(RowCount);
    // The frame whose computation of each row has finished.
    std::unique_ptr<std::atomic<unsigned>[]> rowDone =
        std::make_unique<std::atomic<unsigned>[]>(RowCount);

    std::mutex mutex;
    std::condition_variable started;
    std::condition_variable finished;
    unsigned frame = 0;     // guarded by mutex: bumped for every frame
    int busy = 0;           // guarded by mutex: workers still on the current frame
    bool stopping = false;  // guarded by mutex

    // The current frame, written before `frame` is bumped.
    const FrameSetup* setup = nullptr;
    const Scene* scene = nullptr;
    const MonotoneFlags* monotone = nullptr;
    std::atomic<int> nextRow{RowCount};
};

namespace {

// Claims and computes one untaken row; false when none is left.
bool ComputeNextRow(RowPool& pool, RowWorkspace& workspace, unsigned frame) {
    const int index = pool.nextRow.fetch_add(1, std::memory_order_relaxed);
    if (index >= RowCount) return false;
    ComputeRowPixels(*pool.setup, *pool.scene, *pool.monotone, static_cast<int16_t>(index - 100),
                     workspace, pool.rows[index]);
    pool.rowDone[index].store(frame, std::memory_order_release);
    pool.rowDone[index].notify_one();
    return true;
}

void Work(RowPool* pool, int id) {
    unsigned seen = 0;
    for (;;) {
        {
            std::unique_lock lock(pool->mutex);
            pool->started.wait(lock, [&] { return pool->stopping || pool->frame != seen; });
            if (pool->stopping) return;
            seen = pool->frame;
        }
        while (ComputeNextRow(*pool, *pool->workspaces[id], seen)) {
        }
        std::lock_guard lock(pool->mutex);
        if (--pool->busy == 0) pool->finished.notify_one();
    }
}

void StopRowPool(RowPool* pool) {
    {
        std::lock_guard lock(pool->mutex);
        pool->stopping = true;
    }
    pool->started.notify_all();
    for (std::thread& worker : pool->workers) worker.join();
    delete pool;
}

}  // namespace

std::unique_ptr<RowPool, void (*)(RowPool*)> StartRowPool(int threads) {
    if (threads < 1) threads = 1;
    std::unique_ptr<RowPool, void (*)(RowPool*)> pool(new RowPool, StopRowPool);
    for (int i = 0; i < threads; ++i) pool->workspaces.push_back(std::make_unique<RowWorkspace>());
    for (int i = 1; i < threads; ++i) pool->workers.emplace_back(Work, pool.get(), i);
    return pool;
}

int RowPoolThreads(const RowPool& pool) {
    return static_cast<int>(pool.workspaces.size());
}

void StartFrameRows(RowPool& pool, const FrameSetup& setup, const Scene& scene,
                    const MonotoneFlags& monotone) {
    std::unique_lock lock(pool.mutex);
    // The previous frame's rows were all taken; its workers may still be on their way out.
    pool.finished.wait(lock, [&] { return pool.busy == 0; });
    pool.setup = &setup;
    pool.scene = &scene;
    pool.monotone = &monotone;
    pool.nextRow.store(0, std::memory_order_relaxed);
    pool.busy = static_cast<int>(pool.workers.size());
    ++pool.frame;
    lock.unlock();
    pool.started.notify_all();
}

const RowPixels& TakeRow(RowPool& pool, int index) {
    const unsigned frame = pool.frame;  // only this thread writes it
    std::atomic<unsigned>& done = pool.rowDone[index];
    for (;;) {
        const unsigned seen = done.load(std::memory_order_acquire);
        if (seen == frame) return pool.rows[index];
        if (!ComputeNextRow(pool, *pool.workspaces[0], frame)) done.wait(seen);
    }
}

void FinishFrameRows(RowPool& pool) {
    pool.nextRow.store(RowCount, std::memory_order_relaxed);
    std::unique_lock lock(pool.mutex);
    pool.finished.wait(lock, [&] { return pool.busy == 0; });
}
