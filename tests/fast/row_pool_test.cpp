// The row pool on its own: thousands of back-to-back frames of a few rows on 2 to 8 threads,
// many of them ended at a random row, checking that every row is computed for its own
// frame, and that no worker is still in a frame once it has ended.
#include "fast/row_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>

namespace {

constexpr int Rows = 8;
constexpr int FramesPerCount = 3000;

// A little work whose answer depends on the row and the frame, so that a row computed for the
// wrong frame shows.
uint32_t RowValue(int index, unsigned frame) {
    uint32_t value = static_cast<uint32_t>(index) * 2654435761u ^ frame;
    for (int i = 0; i < 200; ++i) value = value * 1664525u + 1013904223u;
    return value;
}

struct TinyJob final : RowJob {
    std::atomic<unsigned> frame{0};  // the frame the test has started
    std::atomic<bool> open{false};   // false once the test has ended that frame
    std::atomic<int> strayRows{0};   // rows computed outside their frame
    std::atomic<uint32_t> values[Rows];

    void ComputeRow(int index, unsigned number, int) noexcept override {
        if (!open.load() || number != frame.load()) ++strayRows;
        values[index].store(RowValue(index, number), std::memory_order_relaxed);
        if (!open.load()) ++strayRows;
    }
};

// Fails the whole test program at once when a row was computed outside its frame, or when a
// frame never delivers its rows: a lost row leaves the taking thread waiting for ever, which no
// later check could report.
class Watchdog {
  public:
    Watchdog(const std::atomic<int>& strayRows, std::chrono::seconds limit)
        : thread_([this, &strayRows, limit] {
              const auto end = std::chrono::steady_clock::now() + limit;
              std::unique_lock lock(mutex_);
              while (!done_.wait_for(lock, std::chrono::milliseconds(50),
                                     [this] { return finished_; })) {
                  if (strayRows.load() != 0) {
                      std::fprintf(stderr, "a row was computed outside its frame\n");
                      std::abort();
                  }
                  if (std::chrono::steady_clock::now() > end) {
                      std::fprintf(stderr, "a row of a frame was never delivered\n");
                      std::abort();
                  }
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        thread_.join();
    }

  private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

TEST(RowPool, EveryRowForItsOwnFrameAndNoWorkerLeftInAnEndedFrame) {
    const unsigned seed = std::random_device{}();
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    TinyJob job;
    Watchdog watchdog(job.strayRows, std::chrono::seconds(120));
    for (const int threads : {2, 3, 5, 8}) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        RowPool pool(threads, Rows);
        ASSERT_EQ(pool.Threads(), threads);
        int ended = 0;
        for (unsigned number = 1; number <= FramesPerCount; ++number) {
            // Half the frames end early, at any row, even before the first.
            const int taken = random() % 2 == 0 ? Rows : static_cast<int>(random() % Rows);
            job.frame.store(number);
            job.open.store(true);
            {
                RowPool::Frame frame(pool, job);
                ASSERT_EQ(frame.Number(), number);
                for (int index = 0; index < taken; ++index) {
                    frame.Take(index);
                    ASSERT_EQ(job.values[index].load(std::memory_order_relaxed),
                              RowValue(index, number))
                        << "frame " << number << " row " << index;
                }
            }
            job.open.store(false);
            if (taken < Rows) ++ended;
        }
        EXPECT_EQ(job.strayRows.load(), 0);
        EXPECT_GT(ended, FramesPerCount / 3);
    }
}

}  // namespace
