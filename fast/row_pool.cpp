#include "fast/row_pool.h"

#include <algorithm>

namespace {

// What a stop leaves in the counters the workers wait on, so that every wait ends.
constexpr int32_t Never = INT32_MAX / 4;
// The part claims a stop leaves: past every frame's.
constexpr PartClaim NoParts{INT32_MAX};

// How often the taking thread looks at a row's slot again before it sleeps on it.
constexpr int TakeSpins = 200;

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// How often a worker looks again at what it waits for before it sleeps: about 50 µs. A wait
// inside a sequence is for work another thread is finishing, and a thread put to sleep here can
// take tens of microseconds to run again once woken, on a virtual machine.
constexpr int WaitSpins = 2000;
// The sleeping workers each woken worker wakes at a start.
constexpr int WakesPassedOn = 2;
// As often for a free slot.
constexpr int SlotSpins = WaitSpins;

// Looks at the word until `ready` holds for it: `spins` times, then asleep between looks.
template <typename T, typename Ready>
void WaitUntil(WaitWord<T>& word, Ready ready, int spins = WaitSpins) {
    T seen = word.value.load(std::memory_order_acquire);
    for (int spin = 0; spin < spins && !ready(seen); ++spin) {
        CpuRelax();
        seen = word.value.load(std::memory_order_acquire);
    }
    for (; !ready(seen); seen = word.value.load(std::memory_order_acquire)) {
        SleepWhile(word, seen);
    }
}

// The claims word's halves: the workers' next sequence number, and the taking thread's back.
constexpr int32_t FrontOf(uint64_t claims) {
    return static_cast<int32_t>(claims & 0xffffffffu);
}
constexpr int32_t BackOf(uint64_t claims) {
    return static_cast<int32_t>(claims >> 32);
}
constexpr uint64_t Claims(int32_t front, int32_t back) {
    return uint64_t{static_cast<uint32_t>(back)} << 32 | static_cast<uint32_t>(front);
}
// The rows between the workers' next and a row the taking thread claims: the rows it is about
// to take stay the workers', and it claims none beside a worker's.
constexpr int32_t TakerGap = 4;
// The rows the taking thread claims at once: few, as its next row may come meanwhile, but more
// than one, as every claim moves the claims' line between it and the workers.
constexpr int32_t TakerRows = 4;

}  // namespace

// A row's done mark whose wake comes later. A wake after a store needs a full fence between them
// (WakeSleepers), and the fence waits for every store before it: just after a row, those are the
// row's stores into its ring slot, whose lines the taking thread holds. Once the next row is
// computed, before it goes into its own slot, they have gone out, and the fence costs little. The
// fence and the wake come before the worker waits for anything and before it leaves the claim, so
// that no waiter is left asleep: a waiter that registered before the fence is woken, and one that
// registers after it finds the mark.
class RowPool::LateWake {
  public:
    LateWake() = default;
    LateWake(const LateWake&) = delete;
    LateWake& operator=(const LateWake&) = delete;
    ~LateWake() { Wake(); }
    void Store(WaitWord<int32_t>& done, int32_t value) {
        done.value.store(value, std::memory_order_release);
        done_ = &done;
    }
    void Wake() {
        if (done_ == nullptr) return;
#if defined(__SANITIZE_THREAD__)
        // The thread sanitizer has no fences: a read-modify-write that leaves the mark as it
        // is orders the same, at the price of the mark's line.
        done_->value.fetch_add(0, std::memory_order_seq_cst);
#else
        std::atomic_thread_fence(std::memory_order_seq_cst);
#endif
        WakeSleepers(*done_);
        done_ = nullptr;
    }

  private:
    WaitWord<int32_t>* done_ = nullptr;
};

RowPool::RowPool(int workers, int rowsPerFrame, int ringFrames, int firstParts, int parts,
                 RowJob& job, bool takerHelps)
    : job_(job),
      rowsPerFrame_(rowsPerFrame),
      slots_(rowsPerFrame * ringFrames),
      claimRows_(workers >= ManyWorkers ? 1 : std::clamp(rowsPerFrame / 2, 1, 4)),
      leadRow_(rowsPerFrame > claimRows_ ? claimRows_ : 0),
      takerHelps_(takerHelps),
      firstLeadRow_(workers == 1 ? 0 : leadRow_),
      done_(std::make_unique<Done[]>(slots_)),
      kept_(FramesKept(ringFrames)),
      prepared_(std::make_unique<WaitWord<int32_t>[]>(kept_)),
      led_(std::make_unique<WaitWord<int32_t>[]>(kept_)),
      firstParts_(std::clamp(firstParts, 1, PartClaim::PerFrame - 1)),
      parts_(std::clamp(parts, 1, PartClaim::PerFrame - 1)),
      partClaims_(std::make_unique<WaitWord<PartClaim>[]>(kept_)),
      partsLeft_(std::make_unique<std::atomic<int>[]>(kept_)) {
    for (int s = 0; s < slots_; ++s) done_[s].s.value.store(-1, std::memory_order_relaxed);
    for (int k = 0; k < kept_; ++k) {
        prepared_[k].value.store(-1, std::memory_order_relaxed);
        led_[k].value.store(-1, std::memory_order_relaxed);
        partClaims_[k].value.store(PartClaim{-1}, std::memory_order_relaxed);
        partsLeft_[k].store(0, std::memory_order_relaxed);
    }
    for (int worker = 1; worker <= workers; ++worker) {
        workers_.emplace_back(&RowPool::Work, this, worker);
    }
}

RowPool::~RowPool() {
    Quiesce();
    stopping_.store(true);
    generation_.value.fetch_add(1);
    WakeSleepers(generation_);
    for (std::thread& worker : workers_) worker.join();
}

void RowPool::Stop() noexcept {
    running_.store(false);
    // Wake every wait of the workers: each looks at running_ again.
    Publish(released_, Never);
    Publish(advanced_, Never);
    for (int k = 0; k < kept_; ++k) {
        Publish(prepared_[k], Never);
        Publish(led_[k], Never);
        Publish(partClaims_[k], NoParts);
    }
}

void RowPool::Quiesce() noexcept {
    Stop();
    WaitUntil(active_, [](int32_t active) { return active == 0; });
}

void RowPool::Start(int64_t frames, int startParts) {
    startParts_ = std::clamp(startParts, 0, PartClaim::PerFrame - 1);
    startNext_.store(0, std::memory_order_relaxed);
    startLeft_.value.store(startParts_, std::memory_order_relaxed);
    // The done marks are told apart from the last sequences' by the mark base, rather than
    // cleared: each is a line that a worker wrote last, and clearing them all would fetch every
    // one. Cleared only when the bases run out.
    const auto rows = static_cast<int32_t>(frames * rowsPerFrame_);
    markBase_ += markRows_;
    markRows_ = rows;
    if (markBase_ > MarkLimit - rows) {
        markBase_ = 0;
        for (int s = 0; s < slots_; ++s) done_[s].s.value.store(-1, std::memory_order_relaxed);
    }
    claims_.store(0);
    end_.store(rows);
    released_.value.store(0);
    // From start parts, frame 0's tables are made from them, as the frames after it are.
    advanced_.value.store(startParts_ > 0 ? -1 : 0);
    for (int k = 0; k < kept_; ++k) {
        prepared_[k].value.store(-1);
        led_[k].value.store(-1);
        partClaims_[k].value.store(PartClaim{-1});
    }
    starting_.store(-1);
    running_.store(true);
    generation_.value.fetch_add(1);
    // A worker for each start part woken here (or one), who wake others once their parts are
    // made (Work): every wake is a system call, and those of all the workers would hold up the
    // taking thread's start. It waits for frame 0 in any case.
    WakeSleepers(generation_, std::max(startParts_, 1));
}

void RowPool::Work(int worker) {
    uint32_t seen = 0;
    for (;;) {
        // Between sequences a worker sleeps at once: the next may be long in coming.
        WaitUntil(
            generation_, [seen](uint32_t generation) { return generation != seen; }, 0);
        if (stopping_.load()) return;
        seen = generation_.value.load();
        // Entered before running_ is read: a quiescing thread that stores running_ = false and
        // then finds active_ 0 knows that this worker will see the stop.
        active_.value.fetch_add(1);
        // The start parts first: frame 0, which every row waits for, is made from them, and a
        // wake is a system call that would hold them up.
        if (Running()) {
            while (MakeStartPart()) {
            }
        }
        // The wake passed on, two at a time: the workers come up in a few rounds of wakes, and
        // a sequence's first work needs only a few of them.
        WakeSleepers(generation_, WakesPassedOn);
        if (Running()) {
            Place place;
            while (ComputeNext(worker, &place)) {
            }
        }
        active_.value.fetch_sub(1);
        WakeSleepers(active_);
    }
}

void RowPool::WaitForSlot(int32_t s) noexcept {
    // One waiting worker watches the taking thread's releases, which then wakes one thread at a
    // time rather than every worker; the watcher wakes the others. Each looks again for a while
    // before it sleeps: the taking thread frees slots every few rows as it writes, sooner than
    // a sleeping thread wakes, and a stop or an idle taking thread ends the looks.
    const auto free = [this, s](int32_t released) { return s < released + slots_; };
    for (;;) {
        if (free(released_.value.load(std::memory_order_acquire))) return;
        if (!watching_.exchange(true)) {
            WaitUntil(released_, free, SlotSpins);
            watching_.store(false);
            gate_.value.fetch_add(1);
            WakeSleepers(gate_);
            return;
        }
        const uint32_t gate = gate_.value.load(std::memory_order_acquire);
        // Looked at again after the gate's reading: the watcher may have left meanwhile.
        if (free(released_.value.load(std::memory_order_acquire))) return;
        // The others look at the gate alone: the line of the releases, which the taking thread
        // writes as it goes, would otherwise be read by every waiting worker after each store.
        uint32_t seen = gate;
        for (int spin = 0; spin < SlotSpins && seen == gate && watching_.load(); ++spin) {
            CpuRelax();
            seen = gate_.value.load(std::memory_order_acquire);
        }
        if (seen == gate && watching_.load()) SleepWhile(gate_, gate);
    }
}

bool RowPool::PrepareAhead(int64_t frame) noexcept {
    if (frame * rowsPerFrame_ >= end_.load()) return true;
    // Frames advance one after the other; the preparations that follow may overlap.
    WaitUntil(advanced_, [frame](int32_t advanced) { return advanced >= frame - 1; });
    if (!Running()) return false;
    // The frame takes the place of the one kept_ frames before it, which must be done with.
    const int64_t done = (frame - kept_ + 1) * int64_t{rowsPerFrame_};
    WaitUntil(released_, [done](int32_t released) { return released >= done; });
    if (!Running()) return false;
    job_.AdvanceFrame(frame);
    Publish(advanced_, static_cast<int32_t>(frame));
    Prepare(frame);
    return Running();
}

void RowPool::Prepare(int64_t frame) noexcept {
    job_.PrepareFrame(frame, PartsOf(frame));
    // Its parts may be taken from now on: by this worker, and by any that waits for the frame
    // or finds it while it claims a row.
    const auto k = static_cast<int>(frame % kept_);
    partsLeft_[k].store(PartsOf(frame), std::memory_order_relaxed);
    Publish(partClaims_[k], PartClaim::First(frame));
    starting_.store(static_cast<int32_t>(frame), std::memory_order_release);
    while (PreparePart(frame)) {
    }
}

bool RowPool::PreparePart(int64_t frame) noexcept {
    const auto k = static_cast<int>(frame % kept_);
    PartClaim claim = partClaims_[k].value.load(std::memory_order_acquire);
    do {
        // Another frame's claims, or none left.
        if (!claim.HasPartOf(frame, PartsOf(frame))) return false;
    } while (!partClaims_[k].value.compare_exchange_weak(
        claim, claim.Next(), std::memory_order_acq_rel, std::memory_order_acquire));
    job_.PreparePart(frame, claim.Part());
    // The last part done makes the frame prepared: each part's work reaches it through the
    // count, and the frame's readers through prepared_.
    if (partsLeft_[k].fetch_sub(1, std::memory_order_acq_rel) == 1) {
        Publish(PreparedIn(frame), static_cast<int32_t>(frame));
    }
    return true;
}

bool RowPool::MakeStartPart() noexcept {
    if (startNext_.load(std::memory_order_relaxed) >= startParts_) return false;
    const int part = startNext_.fetch_add(1, std::memory_order_relaxed);
    if (part >= startParts_) return false;
    job_.StartPart(part);
    // Each part's work reaches the frame's preparation through the count.
    startLeft_.value.fetch_sub(1);
    WakeSleepers(startLeft_);
    return true;
}

bool RowPool::ComputeNext(int worker, Place* place) noexcept {
    if (place != nullptr && TakePartFirst(*place)) return Running();
    const Claim claim = place != nullptr ? ClaimRows(*place) : ClaimForTaker();
    if (claim.count == 0) return false;
    FollowUp follow;
    // The last row's wake, given before anything that may wait, and when the claim's rows are
    // done (and on leaving).
    LateWake late;
    const int32_t last = claim.first + claim.count - 1;
    for (int32_t t = claim.first; t <= last; ++t) {
        if (!Running() || !MakeSurePrepared(t, worker, late) || !Running()) return false;
        if (place != nullptr && !WaitForSlotOf(t, *place, late)) return false;
        ComputeAndDeliver(t, last, place, worker, late);
        const int64_t frame = t / rowsPerFrame_;
        const int row = static_cast<int>(t % rowsPerFrame_);
        if (row == 0) follow.firstRowOf = frame;
        if (row == leadRow_) follow.leadRowOf = frame;
    }
    late.Wake();
    return FollowUps(follow, worker);
}

bool RowPool::TakePartFirst(const Place& place) noexcept {
    // A part of a frame being prepared comes before a row once the rows claimed reach the frame
    // before it: then its rows are what the workers will wait for. Further ahead, the preparing
    // worker does the parts itself, with the frame's start still in its cache. The worker's own
    // last claim tells how far the claims are: next_ itself is the line every worker claims
    // from, and a read of it costs as much as the claim.
    const int32_t starting = starting_.load(std::memory_order_acquire);
    return starting >= 0 && place.claimed >= (starting - 1) * int64_t{rowsPerFrame_} &&
           PreparePart(starting);
}

RowPool::Claim RowPool::ClaimRows(Place& place) noexcept {
    int32_t s, limit = end_.load();
    if (!takerHelps_) {
        s = FrontOf(claims_.fetch_add(static_cast<uint64_t>(claimRows_)));
    } else {
        // Past the rows the taking thread holds at the bottom of a frame, and up to them.
        uint64_t claims = claims_.load(std::memory_order_relaxed);
        int32_t next;
        do {
            s = FrontOf(claims);
            const int32_t back = BackOf(claims);
            if (TakerHolds(s, back)) s = FrameEnd(back);
            const bool before = back % rowsPerFrame_ != 0 && s < back && back < FrameEnd(s);
            next = before ? std::min(s + claimRows_, back) : s + claimRows_;
        } while (!claims_.compare_exchange_weak(claims, Claims(next, BackOf(claims))));
        limit = std::min(limit, next);
    }
    place.claimed = s;
    if (s >= limit) return {};
    return {s, std::min(claimRows_, limit - s)};
}

RowPool::Claim RowPool::ClaimForTaker() noexcept {
    // The row above the taking thread's others at the bottom of the workers' frame, or that
    // frame's last: the workers claim from the top, and the rows next in line to be taken stay
    // theirs. Never a frame's first row or its leading row, whose claims prepare and lead frames,
    // and only in a prepared frame, into a free slot: the taking thread waits for nothing here.
    uint64_t claims = claims_.load(std::memory_order_relaxed);
    int32_t front, s;
    do {
        front = FrontOf(claims);
        const int32_t back = BackOf(claims);
        if (TakerHolds(front, back)) front = FrameEnd(back);
        const bool backInFrame =
            back % rowsPerFrame_ != 0 && back / rowsPerFrame_ == front / rowsPerFrame_;
        s = (backInFrame ? back : FrameEnd(front)) - TakerRows;
        const int64_t frame = s / rowsPerFrame_;
        if (s < front + TakerGap || s % rowsPerFrame_ <= leadRow_ || s + TakerRows > end_.load() ||
            s + TakerRows > released_.value.load(std::memory_order_relaxed) + slots_ ||
            PreparedIn(frame).value.load(std::memory_order_acquire) != frame) {
            return {};
        }
    } while (!claims_.compare_exchange_weak(claims, Claims(front, s)));
    return {s, TakerRows};
}

bool RowPool::MakeSurePrepared(int32_t t, int worker, LateWake& late) noexcept {
    const int64_t frame = t / rowsPerFrame_;
    const int row = static_cast<int>(t % rowsPerFrame_);
    // The sequence's first claim prepares its first frame from the tables it starts with.
    if (t == 0) {
        late.Wake();
        if (startParts_ > 0) {
            while (MakeStartPart()) {
            }
            WaitUntil(startLeft_, [](int32_t left) { return left == 0; });
            job_.AdvanceFrame(0);
            // Not over a stop's mark, which must stay for every later wait to end.
            int32_t none = -1;
            advanced_.value.compare_exchange_strong(none, 0, std::memory_order_seq_cst,
                                                    std::memory_order_relaxed);
            WakeSleepers(advanced_);
        }
        Prepare(0);
    }
    // From start parts, the claim of frame 0's first leading row leads frame 0 itself first:
    // the taking thread draws its outlines before it waits for its rows.
    if (frame == 0 && row == firstLeadRow_ && startParts_ > 0) {
        late.Wake();
        if (!LeadAhead(0, worker)) return false;
    }
    if (PreparedIn(frame).value.load(std::memory_order_acquire) < frame) {
        late.Wake();
        // Not prepared yet: this worker takes parts of it once they may be taken, then waits
        // for the others.
        WaitUntil(partClaims_[frame % kept_],
                  [frame](PartClaim claim) { return claim.Opens(frame); });
        while (PreparePart(frame)) {
        }
        WaitUntil(PreparedIn(frame), [frame](int32_t prepared) { return prepared >= frame; });
    }
    return true;
}

bool RowPool::WaitForSlotOf(int32_t t, Place& place, LateWake& late) noexcept {
    // The ring holds slots_ rows: this one's slot is free once the row slots_ before it is done
    // with. What the worker last saw of the releases mostly answers: released_ is a line that
    // the taking thread writes as it goes.
    if (t >= place.free) {
        late.Wake();
        WaitForSlot(t);
        place.free = released_.value.load(std::memory_order_acquire) + slots_;
    }
    return Running();
}

void RowPool::ComputeAndDeliver(int32_t t, int32_t last, Place* place, int worker,
                                LateWake& late) noexcept {
    const int64_t frame = t / rowsPerFrame_;
    const int row = static_cast<int>(t % rowsPerFrame_);
    // The next frame's reads asked for once it is prepared, with this frame's rows still to
    // come: they arrive before its first row here needs them.
    if (place != nullptr && frame + 1 > place->foreseen &&
        PreparedIn(frame + 1).value.load(std::memory_order_acquire) == frame + 1) {
        job_.ForeseeFrame(frame + 1);
        place->foreseen = frame + 1;
    }
    const int slot = static_cast<int>(t % slots_);
    // The claim's next row, of the same frame, asked for while this one is computed.
    if (t < last && row + 1 < rowsPerFrame_) job_.ForeseeRow(frame, row + 1);
    job_.ComputeRow(frame, row, slot, worker);
    // The row before's wake: its stores into its slot have gone out while this row was
    // computed, and this row's are still to come.
    late.Wake();
    job_.DeliverRow(frame, row, slot, worker);
    late.Store(done_[slot].s, markBase_ + t);
}

bool RowPool::FollowUps(FollowUp follow, int worker) noexcept {
    // The rows delivered, the claim of a frame's first row prepares the frame two ahead (the
    // sequence's first row frames 1 and 2), so that two preparations may run at once, each beside
    // a frame's rows. Once this row's slot was free, the taking thread had released the frame
    // that the one prepared takes the place of, and the frame before it was advanced by an
    // earlier claim.
    if (follow.firstRowOf >= 0) {
        if (follow.firstRowOf == 0 && !PrepareAhead(1)) return false;
        if (!PrepareAhead(follow.firstRowOf + 2)) return false;
    }
    // And the claim of the row that leads leads the next frame, whose tables the first row's
    // claim of the frame before made: the taking thread needs the lead when it has written this
    // frame.
    if (follow.leadRowOf >= 0) return LeadAhead(follow.leadRowOf + 1, worker);
    return true;
}

bool RowPool::LeadAhead(int64_t frame, int worker) noexcept {
    if (frame * rowsPerFrame_ >= end_.load()) return true;
    WaitUntil(advanced_, [frame](int32_t advanced) { return advanced >= frame; });
    if (!Running()) return false;
    job_.LeadFrame(frame, worker);
    Publish(LedIn(frame), static_cast<int32_t>(frame));
    return Running();
}

bool RowPool::WaitLed(int64_t frame) noexcept {
    if (frame < (startParts_ > 0 ? 0 : 1) || !Running() || frame * rowsPerFrame_ >= end_.load()) {
        return false;
    }
    WaitUntil(LedIn(frame), [frame](int32_t led) { return led >= frame; });
    return Running();
}

bool RowPool::WaitPrepared(int64_t frame) noexcept {
    if (!Running() || frame * rowsPerFrame_ >= end_.load()) return false;
    WaitUntil(PreparedIn(frame), [frame](int32_t prepared) { return prepared >= frame; });
    return Running();
}

int RowPool::Take(int64_t frame, int row) noexcept {
    const auto t = static_cast<int32_t>(frame * rowsPerFrame_ + row);
    const int32_t s = markBase_ + t;
    WaitWord<int32_t>& done = done_[t % slots_].s;
    for (;;) {
        int32_t seen = done.value.load(std::memory_order_acquire);
        if (seen == s) return static_cast<int>(t % slots_);
        if (takerHelps_ && ComputeNext(0, nullptr)) continue;
        // A row in hand comes within a few microseconds, sooner than a sleeping thread wakes:
        // looked at again for a while before sleeping.
        for (int spin = 0; spin < TakeSpins && seen != s; ++spin) {
            CpuRelax();
            seen = done.value.load(std::memory_order_acquire);
        }
        if (seen == s) return static_cast<int>(t % slots_);
        SleepWhile(done, seen);
    }
}

void RowPool::Release(int64_t frame, int row) noexcept {
    const auto released = static_cast<int32_t>(frame * rowsPerFrame_ + row + 1);
    // Within a frame a plain store, which the watching worker's looks see within a few rows: a
    // store that could wake it would have to wait for the line, which that worker holds, at
    // every release. At a frame's end the store is sequentially consistent, as one before a
    // wake must be (WakeSleepers), and wakes whoever sleeps: every wait for the releases ends
    // at a frame's end at the latest.
    if (released % rowsPerFrame_ != 0) {
        released_.value.store(released, std::memory_order_release);
    } else {
        Publish(released_, released);
    }
}
