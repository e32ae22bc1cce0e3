#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "fast/wait_word.h"

// The work of a sequence of frames' rows, as the pool hands it out.
class RowJob {
  public:
    // Makes frame `frame`'s tables (counted from 0, the sequence's first frame, whose tables the
    // taking thread puts in place before the start) from frame − 1's. Called once per frame
    // from 1 on, in order, on any worker; it has nobody to report a failure to. A sequence
    // started from start parts has it make frame 0's too, from them, once they are all done.
    virtual void AdvanceFrame(int64_t frame) noexcept = 0;
    // Makes part `part` of what the sequence's frame 0 is made from, where the sequence was
    // started with parts (RowPool::Start): each once, on any workers and at once, all before
    // AdvanceFrame(0).
    virtual void StartPart(int part) noexcept = 0;
    // Makes the rest of frame `frame` ready from its tables, once they are in place: on any
    // worker, while other frames advance or are prepared. First PrepareFrame, which learns how
    // many parts the frame has (RowPool::PartsOf), then each of those once, on any workers and
    // at once.
    virtual void PrepareFrame(int64_t frame, int parts) noexcept = 0;
    virtual void PreparePart(int64_t frame, int part) noexcept = 0;
    // Makes what the taking thread needs of frame `frame` before the frame's rows, once its
    // tables are in place: from frame 1 on, on the worker that claimed the frame before's first
    // row after those claimed with its first, beside that frame's other rows; frame 0 of a
    // sequence started from parts, on the worker that claimed the same row of frame 0, before
    // it, or with a lone worker on that worker once frame 0 is prepared. With the scratch space
    // of `worker` (as for ComputeRow).
    virtual void LeadFrame(int64_t frame, int worker) noexcept = 0;
    // Computes row `row` of frame `frame` for ring slot `slot`, with the scratch space of
    // `worker` (0 is the taking thread). Runs on any of the pool's threads, several rows at once.
    // DeliverRow, called next by the same thread, puts into the slot what ComputeRow did not.
    virtual void ComputeRow(int64_t frame, int row, int slot, int worker) noexcept = 0;
    virtual void DeliverRow(int64_t /*frame*/, int /*row*/, int /*slot*/, int /*worker*/) noexcept {
    }
    // Asks for what computing row `row` of the prepared frame `frame` reads, before a worker
    // computes the rows claimed with it that come first.
    virtual void ForeseeRow(int64_t frame, int row) noexcept = 0;
    // Asks for what every row of the prepared frame `frame` reads, for a worker that has rows of
    // the frame before to compute first.
    virtual void ForeseeFrame(int64_t frame) noexcept = 0;

  protected:
    ~RowJob() = default;
};

// The part claims of a frame in one word, which one compare-and-swap moves on: the frame, and the
// next of its parts to take. A frame has fewer than PerFrame parts.
struct PartClaim {
    static constexpr int32_t PerFrame = 64;
    int32_t word;

    static constexpr PartClaim First(int64_t frame) {
        return {static_cast<int32_t>(frame * PerFrame)};
    }
    // Whether the parts of `frame` may be taken: its start is made (or the sequence stopped).
    constexpr bool Opens(int64_t frame) const { return word >= frame * PerFrame; }
    // Whether the claim is of `frame` with a part left of its `parts`.
    constexpr bool HasPartOf(int64_t frame, int parts) const {
        return word >= frame * PerFrame && word < frame * PerFrame + parts;
    }
    constexpr int Part() const { return word % PerFrame; }
    constexpr PartClaim Next() const { return {word + 1}; }
    bool operator==(const PartClaim&) const = default;
};

// Worker threads that compute rows ahead of the thread that takes them, in order from the top
// of the first frame of a sequence to the bottom of its last, up to `ringFrames` frames ahead
// (and prepare frames up to three more ahead: the job keeps FramesKept(ringFrames) frames):
// the taking thread writes each row as it comes, so what it writes and when stays as in a
// row-by-row run. A row reaches it through its ring slot's sequence number, stored once the row
// is computed; the taking thread takes no lock on the way.
class RowPool {
  public:
    // `workers` threads of its own (at least 1); a sequence's first frames (FirstFrames) prepared
    // in `firstParts` parts and the others in `parts` (each 1 to PartClaim::PerFrame − 1), which
    // workers share once their rows reach the frame before, or would wait for it. With
    // `takerHelps`, a taking thread that finds its row not ready computes a row itself rather
    // than wait: from the bottom of the frame the workers claim in, away from the rows they are
    // computing and it is about to take.
    RowPool(int workers, int rowsPerFrame, int ringFrames, int firstParts, int parts, RowJob& job,
            bool takerHelps);
    ~RowPool();
    RowPool(const RowPool&) = delete;
    RowPool& operator=(const RowPool&) = delete;

    // The frames a job keeps at once: the ring's, the one the taking thread writes and two being
    // prepared ahead.
    static constexpr int FramesKept(int ringFrames) { return ringFrames + 3; }

    int Workers() const { return static_cast<int>(workers_.size()); }
    // From this many workers on, rows are claimed one at a time: the workers keep ahead, and a
    // second row would wait behind the first while others are idle.
    static constexpr int ManyWorkers = 8;
    // A sequence's first three frames are prepared while the workers wait for them: the first
    // from the start, the next two one after the other from the first row's claim, which their
    // rows reach about as soon as one worker could prepare them. Later frames are prepared two
    // ahead, each by its own worker, and nobody waits.
    static constexpr int FirstFrames = 3;
    // The parts frame `frame` of a sequence is prepared in.
    int PartsOf(int64_t frame) const { return frame < FirstFrames ? firstParts_ : parts_; }
    int Slots() const { return slots_; }

    // Ends the sequence at once: workers finish the row in hand and take no other.
    void Stop() noexcept;
    // Stops, and returns once no worker is inside the job: then the job's frames may change.
    void Quiesce() noexcept;
    // After Quiesce, with frame 0's tables in place, or with what they are made from once the
    // job's `startParts` start parts are done (0 to 63): prepares frame 0 and computes the rows
    // of `frames` frames.
    void Start(int64_t frames, int startParts = 0);
    // Whether the sequence still runs and holds `frame`; waits until the frame is prepared.
    bool WaitPrepared(int64_t frame) noexcept;
    // Whether the sequence still runs and holds `frame` (from 1 on, or 0 on where it started
    // from parts); waits until the frame is led (RowJob::LeadFrame).
    bool WaitLed(int64_t frame) noexcept;
    // The slot of row `row` of frame `frame`, once it is computed.
    int Take(int64_t frame, int row) noexcept;
    // Asks for the line of row `row`'s sequence number early: the taking thread takes it next.
    void Foresee(int64_t frame, int row) const noexcept {
        __builtin_prefetch(&done_[(frame * rowsPerFrame_ + row) % slots_]);
    }
    // The taking thread is done with every row up to this one: their slots may take new rows.
    void Release(int64_t frame, int row) noexcept;

  private:
    void Work(int worker);
    // What a worker keeps of its own work in a sequence.
    struct Place {
        int32_t claimed = 0;    // its last claim
        int32_t free = 0;       // the slots of sequence numbers below this are free
        int64_t foreseen = -1;  // the last frame whose reads it asked for ahead
    };
    class LateWake;  // a row's done mark, whose wake comes later
    // A run of rows claimed at once: sequence numbers first to first + count − 1.
    struct Claim {
        int32_t first = 0;
        int32_t count = 0;
    };
    // What a claim asks for once its rows are delivered: the frame whose first row it held, and
    // the frame whose leading row it held (−1: none).
    struct FollowUp {
        int64_t firstRowOf = -1;
        int64_t leadRowOf = -1;
    };
    // Claims and computes the next row (or rows, claimRows_); false when there is none to compute
    // (the sequence is done or stopped, or, for the taking thread, there is no row it may take). A
    // worker passes its place; the taking thread, which never waits for a slot, passes none. The
    // steps below, in the order it takes them.
    bool ComputeNext(int worker, Place* place) noexcept;
    // A worker's part of a frame being prepared, taken before a row once the claims near the
    // frame; whether it took one.
    bool TakePartFirst(const Place& place) noexcept;
    // The worker's next rows, or for the taking thread a row it may compute; a count of 0 where
    // there is none.
    Claim ClaimRows(Place& place) noexcept;
    Claim ClaimForTaker() noexcept;
    // Whether the taking thread has claimed the rows of the back's frame from `back` on, and
    // the workers' next row `front` is one of them.
    bool TakerHolds(int32_t front, int32_t back) const {
        return back % rowsPerFrame_ != 0 && front >= back && front < FrameEnd(back);
    }
    // One past the last sequence number of the frame of sequence number s.
    int32_t FrameEnd(int32_t s) const { return (s / rowsPerFrame_ + 1) * rowsPerFrame_; }
    // Returns once the frame of sequence number t is prepared (preparing the sequence's first
    // frame where t is its first row, and leading it where t is its leading row); false on a stop.
    bool MakeSurePrepared(int32_t t, int worker, LateWake& late) noexcept;
    // Returns once the slot of sequence number t is free; false on a stop.
    bool WaitForSlotOf(int32_t t, Place& place, LateWake& late) noexcept;
    // Computes the row of sequence number t, the claim's `last` its last, into its slot and marks
    // it done (the mark's wake comes with the next row, or the claim's end).
    void ComputeAndDeliver(int32_t t, int32_t last, Place* place, int worker,
                           LateWake& late) noexcept;
    // Prepares and leads what the claim's rows ask for; false on a stop.
    bool FollowUps(FollowUp follow, int worker) noexcept;
    // Advances and prepares frame `frame` of the sequence, if it has one; false on a stop.
    bool PrepareAhead(int64_t frame) noexcept;
    // Prepares frame `frame` once its tables are in place: its start, then the parts that no
    // other worker takes meanwhile.
    void Prepare(int64_t frame) noexcept;
    // Prepares one part of frame `frame` not yet taken, if its start is made; false if none.
    bool PreparePart(int64_t frame) noexcept;
    // Makes one start part not yet taken; false if none.
    bool MakeStartPart() noexcept;
    // Leads frame `frame` of the sequence, if it has one, once its tables are made; false on a
    // stop.
    bool LeadAhead(int64_t frame, int worker) noexcept;
    WaitWord<int32_t>& PreparedIn(int64_t frame) { return prepared_[frame % kept_]; }
    WaitWord<int32_t>& LedIn(int64_t frame) { return led_[frame % kept_]; }
    // Returns once the slot of sequence number s is free (or the sequence has stopped).
    void WaitForSlot(int32_t s) noexcept;
    bool Running() const { return running_.load(); }

    RowJob& job_;
    const int rowsPerFrame_;
    const int slots_;
    // Rows a worker claims at once: four, which thins out the claims where the workers are
    // what the taking thread waits for; one where there are many workers.
    const int32_t claimRows_;
    const int leadRow_;  // the row whose claim leads the next frame: one not claimed with the first
    const bool takerHelps_;
    // The row whose claim leads frame 0 of a sequence from start parts: leadRow_, or for a lone
    // worker the first, right after frame 0 is prepared. The claim of the leading row would come
    // only once frames 1 and 2 are prepared, and the taking thread wait for the outlines as long.
    const int firstLeadRow_;
    // done_[slot] holds the mark of the row in it, each on a line of its own: workers store them
    // for rows next to each other at once. A row's mark is markBase_ + its sequence number
    // (frame · rowsPerFrame + row); every sequence starts its marks past the last one's, which
    // leaves every mark from before a sequence unlike all of its own.
    struct alignas(64) Done {
        WaitWord<int32_t> s;
    };
    std::unique_ptr<Done[]> done_;
    int32_t markBase_ = 0;  // set before a start, read after it
    int32_t markRows_ = 0;  // the rows of the sequence marked from markBase_
    static constexpr int32_t MarkLimit = INT32_MAX / 2;
    // claims_: in its low half the workers' next sequence number to claim; in its high half the
    // back, from which on to its frame's end the rows are the taking thread's own, where it
    // helps (TakerHolds). released_: the numbers below it are taken and done with; end_: one past
    // the sequence's last. Each on a line of its own: the
    // workers claim from claims_ all the time, the taking thread stores released_ as it writes,
    // and neither should wait for the other's line.
    alignas(64) std::atomic<uint64_t> claims_{0};
    alignas(64) WaitWord<int32_t> released_;
    alignas(64) std::atomic<int32_t> end_{0};
    std::atomic<bool> watching_{false};  // a worker waits for released_ on the others' behalf
    WaitWord<uint32_t> gate_;            // bumped when that worker is woken
    WaitWord<int32_t> advanced_;         // the last frame whose tables are made
    const int kept_;
    // prepared_[k]: the last frame prepared among those the job keeps in its k-th place.
    std::unique_ptr<WaitWord<int32_t>[]> prepared_;
    std::unique_ptr<WaitWord<int32_t>[]> led_;  // the same for the frames led
    const int firstParts_, parts_;
    // partClaims_[k]: the part claims of the frame whose start is made in the k-th place (−1:
    // none yet); partsLeft_[k]: its parts not yet done.
    std::unique_ptr<WaitWord<PartClaim>[]> partClaims_;
    std::unique_ptr<std::atomic<int>[]> partsLeft_;
    // The sequence's start parts: the next to take, and those not yet done.
    alignas(64) std::atomic<int> startNext_{0};
    WaitWord<int32_t> startLeft_;
    int startParts_ = 0;
    alignas(64) std::atomic<int32_t> starting_{-1};  // the last frame whose start is made
    std::atomic<bool> running_{false};
    WaitWord<int32_t> active_;       // workers inside the job
    WaitWord<uint32_t> generation_;  // bumped at every start and at the end
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> workers_;
};
