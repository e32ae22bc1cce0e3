#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>

// A word that threads may sleep on until it changes, with the count of those asleep on it, so
// that a store nobody sleeps on costs no system call. On Linux each word sleeps on a futex of
// its own, private to the process; elsewhere on the standard library's wait, whose waiters may
// share a table with other words.
template <typename T>
struct WaitWord {
    static_assert(sizeof(T) == 4 && std::atomic<T>::is_always_lock_free, "a futex holds 32 bits");
    std::atomic<T> value{};
    std::atomic<int32_t> sleepers{0};
};

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#define CROWN_PRIVATE_FUTEX 1
namespace wait_word {
// Sleeps while the 32 bits at `word` hold `seen`, or until woken; may return early.
void Sleep(const void* word, uint32_t seen) noexcept;
void Wake(const void* word, int count) noexcept;
}  // namespace wait_word
#endif

// The 32 bits of a word's value, as a futex compares them. (Not std::bit_cast: the web build's
// library lacks it.)
template <typename T>
uint32_t BitsOf(T value) noexcept {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Sleeps once while the word holds `seen` (it may return early: callers look again).
template <typename T>
void SleepWhile(WaitWord<T>& word, T seen) noexcept {
    // Counted before the word is read again, both sequentially consistent: a waker stores the
    // word and then reads the count (WakeSleepers), so either it finds this sleeper or this
    // sleeper finds its value.
    word.sleepers.fetch_add(1, std::memory_order_seq_cst);
    if (BitsOf(word.value.load(std::memory_order_seq_cst)) == BitsOf(seen)) {
#if defined(CROWN_PRIVATE_FUTEX)
        wait_word::Sleep(&word.value, BitsOf(seen));
#else
        word.value.wait(seen, std::memory_order_seq_cst);
#endif
    }
    word.sleepers.fetch_sub(1, std::memory_order_relaxed);
}

// Wakes every thread asleep on the word, or as many as `count`. What they are woken for must
// have been stored before, sequentially consistent or followed by a sequentially consistent
// fence.
constexpr int Everyone = INT32_MAX;
template <typename T>
void WakeSleepers(WaitWord<T>& word, int count = Everyone) noexcept {
    if (word.sleepers.load(std::memory_order_seq_cst) == 0) return;
#if defined(CROWN_PRIVATE_FUTEX)
    wait_word::Wake(&word.value, count);
#else
    if (count == 1) {
        word.value.notify_one();
    } else {
        word.value.notify_all();
    }
#endif
}

// Stores `value` and wakes every thread asleep on the word.
template <typename T>
void Publish(WaitWord<T>& word, T value) noexcept {
    word.value.store(value, std::memory_order_seq_cst);
    WakeSleepers(word);
}
