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

    std::mutex mutex;
    std::condition_variable started;
    std::condition_variable finished;
    unsigned generation = 0;  // guarded by mutex: bumped for every frame
    int busy = 0;             // guarded by mutex: workers still on the current frame
    bool stopping = false;    // guarded by mutex

    // The current frame, written before `generation` is bumped.
    const FrameSetup* setup = nullptr;
    const Scene* scene = nullptr;
    const MonotoneFlags* monotone = nullptr;
    std::atomic<int> nextRow{0};
};

namespace {

void ComputeRows(RowPool& pool, RowWorkspace& workspace) {
    for (;;) {
        const int index = pool.nextRow.fetch_add(1, std::memory_order_relaxed);
        if (index >= RowCount) return;
        ComputeRowPixels(*pool.setup, *pool.scene, *pool.monotone,
                         static_cast<int16_t>(index - 100), workspace, pool.rows[index]);
    }
}

void Work(RowPool* pool, int id) {
    unsigned seen = 0;
    for (;;) {
        {
            std::unique_lock lock(pool->mutex);
            pool->started.wait(lock, [&] { return pool->stopping || pool->generation != seen; });
            if (pool->stopping) return;
            seen = pool->generation;
        }
        ComputeRows(*pool, *pool->workspaces[id]);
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

const RowPixels* ComputeFrameRows(RowPool& pool, const FrameSetup& setup, const Scene& scene,
                                  const MonotoneFlags& monotone) {
    {
        std::lock_guard lock(pool.mutex);
        pool.setup = &setup;
        pool.scene = &scene;
        pool.monotone = &monotone;
        pool.nextRow.store(0, std::memory_order_relaxed);
        pool.busy = static_cast<int>(pool.workers.size());
        ++pool.generation;
    }
    pool.started.notify_all();
    ComputeRows(pool, *pool.workspaces[0]);
    std::unique_lock lock(pool.mutex);
    pool.finished.wait(lock, [&] { return pool.busy == 0; });
    return pool.rows.get();
}
