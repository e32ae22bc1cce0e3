#include "fast/row_pool.h"

RowPool::RowPool(int threads, int rowCount)
    : rowCount_(rowCount),
      rowDone_(std::make_unique<std::atomic<unsigned>[]>(rowCount)),
      nextRow_(rowCount) {
    for (int worker = 1; worker < threads; ++worker) {
        workers_.emplace_back(&RowPool::Work, this, worker);
    }
}

RowPool::~RowPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    started_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

bool RowPool::ComputeNextRow(RowJob& job, unsigned frame, int worker) noexcept {
    const int index = nextRow_.fetch_add(1, std::memory_order_relaxed);
    if (index >= rowCount_) return false;
    job.ComputeRow(index, frame, worker);
    rowDone_[index].store(frame, std::memory_order_release);
    rowDone_[index].notify_one();
    return true;
}

void RowPool::Work(int worker) {
    unsigned seen = 0;
    for (;;) {
        RowJob* job = nullptr;
        {
            std::unique_lock lock(mutex_);
            started_.wait(lock, [&] { return stopping_ || frame_ != seen; });
            if (stopping_) return;
            seen = frame_;
            job = job_;
        }
        while (ComputeNextRow(*job, seen, worker)) {
        }
        std::lock_guard lock(mutex_);
        if (--busy_ == 0) finished_.notify_all();
    }
}

RowPool::Frame::Frame(RowPool& pool, RowJob& job) : pool_(pool), job_(job) {
    // The previous frame's end waited for its workers to be out, so none can claim a row of this
    // frame in the name of the last one (and leave that row for ever undone).
    std::unique_lock lock(pool.mutex_);
    pool.job_ = &job;
    pool.nextRow_.store(0, std::memory_order_relaxed);
    pool.busy_ = static_cast<int>(pool.workers_.size());
    number_ = ++pool.frame_;
    lock.unlock();
    pool.started_.notify_all();
}

RowPool::Frame::~Frame() {
    // Rows nobody has started are dropped; rows under way are finished, and every worker has
    // left the frame before the next one can start.
    pool_.nextRow_.store(pool_.rowCount_, std::memory_order_relaxed);
    std::unique_lock lock(pool_.mutex_);
    pool_.finished_.wait(lock, [&] { return pool_.busy_ == 0; });
}

void RowPool::Frame::Take(int index) {
    std::atomic<unsigned>& done = pool_.rowDone_[index];
    for (;;) {
        const unsigned seen = done.load(std::memory_order_acquire);
        if (seen == number_) return;
        if (!pool_.ComputeNextRow(job_, number_, 0)) done.wait(seen);
    }
}
