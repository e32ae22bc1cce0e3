#include "fast/row_pool.h"

namespace {

// What a stop leaves in the counters the workers wait on, so that every wait ends.
constexpr int64_t Never = INT64_MAX / 4;

template <typename T, typename Ready>
void WaitUntil(const std::atomic<T>& value, Ready ready) {
    for (T seen = value.load(std::memory_order_acquire); !ready(seen);
         seen = value.load(std::memory_order_acquire)) {
        value.wait(seen, std::memory_order_acquire);
    }
}

}  // namespace

RowPool::RowPool(int workers, int rowsPerFrame, int ringFrames, RowJob& job, bool takerHelps)
    : job_(job),
      rowsPerFrame_(rowsPerFrame),
      slots_(rowsPerFrame * ringFrames),
      takerHelps_(takerHelps),
      done_(std::make_unique<std::atomic<int64_t>[]>(slots_)) {
    for (int s = 0; s < slots_; ++s) done_[s].store(-1, std::memory_order_relaxed);
    for (int worker = 1; worker <= workers; ++worker) {
        workers_.emplace_back(&RowPool::Work, this, worker);
    }
}

RowPool::~RowPool() {
    Quiesce();
    stopping_.store(true);
    generation_.fetch_add(1);
    generation_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void RowPool::Stop() noexcept {
    running_.store(false);
    // Wake every wait of the workers: each looks at running_ again.
    released_.store(Never, std::memory_order_release);
    released_.notify_all();
    prepared_.store(Never, std::memory_order_release);
    prepared_.notify_all();
}

void RowPool::Quiesce() noexcept {
    Stop();
    WaitUntil(active_, [](int active) { return active == 0; });
}

void RowPool::Start(int64_t frames) {
    for (int s = 0; s < slots_; ++s) done_[s].store(-1, std::memory_order_relaxed);
    next_.store(0);
    end_.store(frames * rowsPerFrame_);
    released_.store(0);
    prepared_.store(0);
    running_.store(true);
    generation_.fetch_add(1);
    generation_.notify_all();
}

void RowPool::Work(int worker) {
    uint64_t seen = 0;
    for (;;) {
        WaitUntil(generation_, [seen](uint64_t generation) { return generation != seen; });
        if (stopping_.load()) return;
        seen = generation_.load();
        // Entered before running_ is read: a quiescing thread that stores running_ = false and
        // then finds active_ 0 knows that this worker will see the stop.
        active_.fetch_add(1);
        if (Running()) {
            while (ComputeNext(worker, true)) {
            }
        }
        active_.fetch_sub(1);
        active_.notify_all();
    }
}

bool RowPool::ComputeNext(int worker, bool wait) noexcept {
    int64_t s;
    if (wait) {
        s = next_.fetch_add(1);
        if (s >= end_.load()) return false;
        // The ring holds slots_ rows: this one's slot is free once the row slots_ before it
        // is done with.
        WaitUntil(released_, [&](int64_t released) { return s < released + slots_; });
    } else {
        s = next_.load();
        do {
            if (s >= end_.load() || s >= released_.load(std::memory_order_acquire) + slots_) {
                return false;
            }
        } while (!next_.compare_exchange_weak(s, s + 1));
    }
    if (!Running()) return false;
    const int64_t frame = s / rowsPerFrame_;
    const int row = static_cast<int>(s % rowsPerFrame_);
    if (row == 0 && frame > 0) {
        // The claim of a frame's first row prepares the frame, once the one before is ready.
        WaitUntil(prepared_, [frame](int64_t prepared) { return prepared >= frame - 1; });
        if (!Running()) return false;
        job_.PrepareFrame(frame);
        prepared_.store(frame, std::memory_order_release);
        prepared_.notify_all();
    } else {
        WaitUntil(prepared_, [frame](int64_t prepared) { return prepared >= frame; });
    }
    if (!Running()) return false;
    const int slot = static_cast<int>(s % slots_);
    job_.ComputeRow(frame, row, slot, worker);
    done_[slot].store(s, std::memory_order_release);
    done_[slot].notify_all();
    return true;
}

bool RowPool::WaitPrepared(int64_t frame) noexcept {
    if (!Running() || frame * rowsPerFrame_ >= end_.load()) return false;
    WaitUntil(prepared_, [frame](int64_t prepared) { return prepared >= frame; });
    return Running();
}

int RowPool::Take(int64_t frame, int row) noexcept {
    const int64_t s = frame * rowsPerFrame_ + row;
    std::atomic<int64_t>& done = done_[s % slots_];
    for (;;) {
        const int64_t seen = done.load(std::memory_order_acquire);
        if (seen == s) return static_cast<int>(s % slots_);
        if (takerHelps_ && ComputeNext(0, false)) continue;
        done.wait(seen, std::memory_order_acquire);
    }
}

void RowPool::Release(int64_t frame, int row) noexcept {
    released_.store(frame * rowsPerFrame_ + row + 1, std::memory_order_release);
    released_.notify_all();
}
