// The row pool on its own: thousands of short sequences of tiny frames on 1 to 8 workers, many
// of them stopped at a random row and started anew, checking that every row the taking thread
// gets was computed in its own sequence from its own prepared frame, that frames advance once
// each and in order, are prepared once each, each of their parts once after that and before
// any row, and led once each (from frame 1 on, before the taking thread starts them), that no
// row is computed twice, that a taking thread that helps computes rows of its own but never
// prepares or leads a frame, and that no worker is inside the job once a quiesce has returned.
// CROWN_POOL_SEED replays a run (its seed is printed); the threads' timing still differs from one
// run to the next.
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

// Rows enough for the taking thread to find rows of its own at a frame's bottom, away from the
// workers' next and from the rows whose claims prepare and lead frames; not a multiple of the
// rows claimed at once, so that claims meet the taking thread's anywhere.
constexpr int Rows = 18;
constexpr int RingFrames = 2;
constexpr int Slots = Rows * RingFrames;
constexpr int States = RowPool::FramesKept(RingFrames);
// A sequence's first frames in more parts than the others, as the caster has it.
constexpr int FirstParts = 3;
constexpr int Parts = 2;
constexpr int PartsOf(int64_t frame) {
    return frame < RowPool::FirstFrames ? FirstParts : Parts;
}
constexpr uint32_t AllPartsOf(int64_t frame) {
    return (1u << PartsOf(frame)) - 1;
}
constexpr int SequencesPerCount = 1500;

unsigned SeedFromEnvironment() {
    const char* text = std::getenv("CROWN_POOL_SEED");
    return text != nullptr && *text != '\0' ? static_cast<unsigned>(std::strtoul(text, nullptr, 0))
                                            : std::random_device{}();
}

// A little work whose answer depends on the sequence, the frame and the row, so that a row
// computed in the wrong sequence or from the wrong frame shows.
uint32_t RowValue(unsigned sequence, int64_t frame, int row) {
    uint32_t value = sequence * 2654435761u ^ static_cast<uint32_t>(frame * 40503 + row);
    for (int i = 0; i < 100; ++i) value = value * 1664525u + 1013904223u;
    return value;
}

struct TinyJob final : RowJob {
    std::atomic<unsigned> sequence{0};  // the sequence the test has started
    std::atomic<bool> open{false};      // false while the test changes frames (after a quiesce)
    std::atomic<int> strays{0};         // work done outside its sequence or out of order
    // The taking thread, which the job is made on: it computes rows at most, and prepares and
    // leads no frame, which would hold up its writing.
    const std::thread::id taker = std::this_thread::get_id();
    bool OnTaker() const { return std::this_thread::get_id() == taker; }
    // Each frame's state, as a job keeps it: the frame whose tables it holds, the frame it has
    // prepared, and its sequence.
    std::atomic<int64_t> stateFrame[States];
    std::atomic<int64_t> statePrepared[States];
    std::atomic<int64_t> stateLed[States];
    std::atomic<uint32_t> stateParts[States];  // a bit for each part prepared
    std::atomic<unsigned> stateSequence[States];
    std::atomic<int> startParts{0};      // the sequence's start parts
    std::atomic<uint32_t> startDone{0};  // a bit for each one made
    std::atomic<bool> firstMade{false};  // frame 0's tables made from them

    // Frame 0's tables are in place: put there by the test, or made from the start parts.
    bool FirstMade() const { return startParts.load() == 0 || firstMade.load(); }
    std::atomic<uint32_t> values[Slots];
    // The row each slot was last computed for (sequence, and number in it): a row computed twice
    // shows, though both computations give the same value.
    std::atomic<uint64_t> computed[Slots];
    std::atomic<int64_t> takerRows{0};  // rows the taking thread computed

    // The frame held, prepared and with all its parts done: what its rows may read.
    bool Prepared(int state, int64_t frame) const {
        return Holds(state, frame) && statePrepared[state].load() == frame &&
               stateParts[state].load() == AllPartsOf(frame);
    }
    bool Holds(int state, int64_t frame) const {
        return open.load() && stateFrame[state].load() == frame &&
               stateSequence[state].load() == sequence.load();
    }
    void AdvanceFrame(int64_t frame) noexcept override {
        if (OnTaker()) ++strays;
        // Frame 0 only from start parts, all of them made.
        const bool first = frame == 0 && startParts.load() > 0 && !firstMade.load() &&
                           startDone.load() == (1u << startParts.load()) - 1;
        if (!first && (frame < 1 || !Holds(static_cast<int>((frame - 1) % States), frame - 1))) {
            ++strays;
        }
        const int state = static_cast<int>(frame % States);
        statePrepared[state].store(-1);
        stateLed[state].store(-1);
        stateParts[state].store(0);
        stateFrame[state].store(frame);
        stateSequence[state].store(sequence.load());
        if (frame == 0) firstMade.store(true);
    }
    void StartPart(int part) noexcept override {
        if (OnTaker()) ++strays;
        const uint32_t bit = 1u << part;
        if (!open.load() || part < 0 || part >= startParts.load() ||
            (startDone.fetch_or(bit) & bit) != 0 || statePrepared[0].load() != -1) {
            ++strays;
        }
    }
    void PrepareFrame(int64_t frame, int parts) noexcept override {
        if (OnTaker()) ++strays;
        const int state = static_cast<int>(frame % States);
        if (!Holds(state, frame) || statePrepared[state].load() != -1 || parts != PartsOf(frame)) {
            ++strays;
        }
        // Frame 0 is made from every start part.
        if (frame == 0 && (startDone.load() != (1u << startParts.load()) - 1 || !FirstMade())) {
            ++strays;
        }
        statePrepared[state].store(frame);
    }
    void PreparePart(int64_t frame, int part) noexcept override {
        if (OnTaker()) ++strays;
        const int state = static_cast<int>(frame % States);
        const uint32_t bit = 1u << part;
        if (!Holds(state, frame) || statePrepared[state].load() != frame || part < 0 ||
            part >= PartsOf(frame) || (stateParts[state].fetch_or(bit) & bit) != 0) {
            ++strays;
        }
    }
    void LeadFrame(int64_t frame, int worker) noexcept override {
        if (OnTaker() || worker == 0) ++strays;
        const int state = static_cast<int>(frame % States);
        if (frame < (startParts.load() > 0 ? 0 : 1) || !Holds(state, frame) ||
            stateLed[state].load() != -1 || (frame == 0 && !FirstMade())) {
            ++strays;
        }
        stateLed[state].store(frame);
    }
    void ComputeRow(int64_t frame, int row, int slot, int worker) noexcept override {
        const int state = static_cast<int>(frame % States);
        if (!Prepared(state, frame)) ++strays;
        const uint64_t tag =
            uint64_t{sequence.load()} << 32 | static_cast<uint64_t>(frame * Rows + row);
        if (computed[slot].exchange(tag) == tag) ++strays;
        if (worker == 0) ++takerRows;
        values[slot].store(RowValue(stateSequence[state].load(), stateFrame[state].load(), row),
                           std::memory_order_relaxed);
        if (!open.load()) ++strays;
    }
    // What a frame's rows read is asked for only once the frame is prepared.
    void ForeseeFrame(int64_t frame) noexcept override {
        const int state = static_cast<int>(frame % States);
        if (!Prepared(state, frame)) ++strays;
    }
    // What a row reads is asked for only once its frame is prepared.
    void ForeseeRow(int64_t frame, int row) noexcept override {
        const int state = static_cast<int>(frame % States);
        if (!Prepared(state, frame) || row < 0 || row >= Rows) {
            ++strays;
        }
    }
};

// Fails the whole test program at once when work was done outside its sequence, or when a
// row never arrives: a lost row leaves the taking thread waiting for ever, which no later
// check could report.
class Watchdog {
  public:
    Watchdog(const std::atomic<int>& strays, std::chrono::seconds limit)
        : thread_([this, &strays, limit] {
              const auto end = std::chrono::steady_clock::now() + limit;
              std::unique_lock lock(mutex_);
              while (!done_.wait_for(lock, std::chrono::milliseconds(50),
                                     [this] { return finished_; })) {
                  if (strays.load() != 0) {
                      std::fprintf(stderr, "work was done outside its sequence\n");
                      std::abort();
                  }
                  if (std::chrono::steady_clock::now() > end) {
                      std::fprintf(stderr, "a row was never delivered\n");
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

TEST(RowPool, EveryRowFromItsOwnSequenceAndFrameAndNoWorkerLeftAfterAQuiesce) {
    const unsigned seed = SeedFromEnvironment();
    std::printf("replay: CROWN_POOL_SEED=%u\n", seed);
    std::mt19937 random(seed);
    TinyJob job;
    Watchdog watchdog(job.strays, std::chrono::seconds(60));
    for (const int workers : {1, 2, 4, 7, 8}) {
        for (const bool helps : {false, true}) {
            SCOPED_TRACE("workers " + std::to_string(workers) + (helps ? ", helping" : ""));
            RowPool pool(workers, Rows, RingFrames, FirstParts, Parts, job, helps);
            ASSERT_EQ(pool.Workers(), workers);
            const int64_t takerRowsBefore = job.takerRows.load();
            int stopped = 0;
            for (int n = 0; n < SequencesPerCount; ++n) {
                const int frames = 1 + static_cast<int>(random() % 5);
                // Half the sequences stop early, at any row of any frame, even before the first.
                const int total = frames * Rows;
                const int taken = random() % 2 == 0 ? total : static_cast<int>(random() % total);
                pool.Quiesce();
                job.open.store(false);
                const unsigned sequence = job.sequence.load() + 1;
                job.sequence.store(sequence);
                job.stateFrame[0].store(0);
                job.statePrepared[0].store(-1);
                job.stateLed[0].store(-1);
                job.stateParts[0].store(0);
                job.stateSequence[0].store(sequence);
                // Some sequences start from parts, up to more than there are workers.
                const int startParts = random() % 2 == 0 ? 0 : static_cast<int>(random() % 10);
                job.startParts.store(startParts);
                job.startDone.store(0);
                job.firstMade.store(false);
                job.open.store(true);
                pool.Start(frames, startParts);
                for (int s = 0; s < taken; ++s) {
                    const int64_t frame = s / Rows;
                    const int row = s % Rows;
                    if (row == 0) {
                        ASSERT_TRUE(pool.WaitPrepared(frame));
                        ASSERT_EQ(job.stateParts[frame % States].load(), AllPartsOf(frame));
                        // Frame 0's lead is the taking thread's own, unless the sequence
                        // started from parts.
                        const bool led = frame > 0 || startParts > 0;
                        ASSERT_EQ(pool.WaitLed(frame), led);
                        if (led) {
                            ASSERT_EQ(job.stateLed[frame % States].load(), frame);
                        }
                    }
                    const int slot = pool.Take(frame, row);
                    ASSERT_EQ(job.values[slot].load(std::memory_order_relaxed),
                              RowValue(sequence, frame, row))
                        << "sequence " << sequence << " frame " << frame << " row " << row;
                    pool.Release(frame, row);
                }
                if (taken < total) {
                    pool.Stop();
                    ++stopped;
                }
            }
            pool.Quiesce();
            job.open.store(false);
            EXPECT_EQ(job.strays.load(), 0);
            EXPECT_GT(stopped, SequencesPerCount / 3);
            // The taking thread's own rows were among those checked, where it helps.
            const int64_t takerRows = job.takerRows.load() - takerRowsBefore;
            if (helps) {
                EXPECT_GT(takerRows, 0);
            } else {
                EXPECT_EQ(takerRows, 0);
            }
        }
    }
}

// Notes which frames were advanced before frame 0 was led.
struct OrderJob final : RowJob {
    std::atomic<int64_t> advanced{-1};
    std::atomic<int64_t> advancedAtLead{-2};
    void AdvanceFrame(int64_t frame) noexcept override { advanced.store(frame); }
    void StartPart(int) noexcept override {}
    void PrepareFrame(int64_t, int) noexcept override {}
    void PreparePart(int64_t, int) noexcept override {}
    void LeadFrame(int64_t frame, int) noexcept override {
        if (frame == 0) advancedAtLead.store(advanced.load());
    }
    void ComputeRow(int64_t, int, int, int) noexcept override {}
    void ForeseeFrame(int64_t) noexcept override {}
    void ForeseeRow(int64_t, int) noexcept override {}
};

// With a single worker, the taking thread, which draws a sequence's first outlines before it
// takes a row, gets them before the worker goes on to prepare the frames after the first.
TEST(RowPool, ALoneWorkerLeadsTheFirstFrameBeforeItPreparesTheNext) {
    for (const bool helps : {true, false}) {
        OrderJob job;
        RowPool pool(1, Rows, RingFrames, FirstParts, Parts, job, helps);
        pool.Start(4, 2);
        ASSERT_TRUE(pool.WaitLed(0));
        EXPECT_EQ(job.advancedAtLead.load(), 0) << "taking thread helps: " << helps;
        for (int64_t frame = 0; frame < 4; ++frame) {
            for (int row = 0; row < Rows; ++row) {
                pool.Take(frame, row);
                pool.Release(frame, row);
            }
        }
        pool.Quiesce();
    }
}

}  // namespace
