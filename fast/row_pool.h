#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The work of one frame's rows, as the pool hands it out.
class RowJob {
  public:
    // Computes row `index` of the pool's frame number `frame` into the job's own storage, with
    // the scratch space of `worker` (0 is the thread that takes the rows). Runs on any of the
    // pool's threads, several rows at once; it has nobody to report a failure to.
    virtual void ComputeRow(int index, unsigned frame, int worker) noexcept = 0;

  protected:
    ~RowJob() = default;
};

// Worker threads that compute the rows of a frame ahead of the thread that takes them, in
// order from the top: the taking thread writes each row as it comes, so what it writes and
// when stays as in a row-by-row run, while the writing overlaps the computing of later rows.
class RowPool {
  public:
    // `threads` counts the taking thread too (at least 1); `rowCount` rows make a frame.
    RowPool(int threads, int rowCount);
    ~RowPool();
    RowPool(const RowPool&) = delete;
    RowPool& operator=(const RowPool&) = delete;

    int Threads() const { return static_cast<int>(workers_.size()) + 1; }

    // One frame's rows, from its start to its end; a pool has one frame at a time. Whatever
    // ends the frame (its last row taken, Esc, any exception), the destructor returns only once
    // no worker touches the job any more, so the job and what it reads may then change or go,
    // and the next frame's rows are safe from the last one's workers.
    class Frame {
      public:
        Frame(RowPool& pool, RowJob& job);
        ~Frame();
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;

        // Returns once row `index` is computed; the taking thread computes untaken rows itself
        // rather than wait.
        void Take(int index);
        unsigned Number() const { return number_; }

      private:
        RowPool& pool_;
        RowJob& job_;
        unsigned number_;
    };

  private:
    void Work(int worker);
    bool ComputeNextRow(RowJob& job, unsigned frame, int worker) noexcept;

    const int rowCount_;
    std::vector<std::thread> workers_;
    // The frame whose computation of each row has finished.
    std::unique_ptr<std::atomic<unsigned>[]> rowDone_;
    std::atomic<int> nextRow_;

    std::mutex mutex_;
    std::condition_variable started_;
    std::condition_variable finished_;
    // Guarded by mutex_:
    unsigned frame_ = 0;  // bumped for every frame
    RowJob* job_ = nullptr;
    int busy_ = 0;  // workers not yet out of the current frame
    bool stopping_ = false;
};
