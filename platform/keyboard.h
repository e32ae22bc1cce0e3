#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform {

// The BIOS keeps 15 keys; a key that does not fit is dropped.
constexpr int KeyBufferCapacity = 15;

struct Machine;

// The keyboard controller's data port (60h) and the BIOS key buffer behind the console.
// Events come from the host: the window thread ("live") or, in a headless run, from the host's
// moments and its FeedKeys on the program's own thread (see host.h). A wait that can never be
// answered (not live, nothing queued, nothing fed) ends the run with ExitStalled instead of
// hanging.
struct Keyboard {
    std::atomic<uint8_t> port60{0};
    std::atomic<bool> stopRequested{false};
    bool live = false;  // from the attached host's traits

    std::mutex mutex;
    std::condition_variable changed;
    // Guarded by mutex:
    char buffer[KeyBufferCapacity] = {};
    int head = 0;
    int count = 0;
    bool breakPending = false;
    unsigned events = 0;  // counts every change of port60, the buffer or the break flag
};

// Host side.
// A key press: port 60h gets the make code; a non-zero character also goes to the key buffer.
void PressKey(Keyboard& keyboard, uint8_t scanCode, char character);
// A key release: port 60h gets the make code | 80h.
void ReleaseKey(Keyboard& keyboard, uint8_t scanCode);
// A key typed: pressed and released.
void TypeKey(Keyboard& keyboard, uint8_t scanCode, char character);
// Ctrl+Break: flags a break for the next (or current) line input.
void PressBreak(Keyboard& keyboard);
// Ends the program at its next port read or wait, with exit code 0 (the window was closed).
void RequestStop(Keyboard& keyboard);
// Sleeps until `deadline`, or less once a stop is requested (a host pacing the program on its
// own thread). Key events do not wake it.
void SleepUntilDeadlineOrStop(Keyboard& keyboard, std::chrono::steady_clock::time_point deadline);

// Program side.
[[noreturn]] void ThrowStopRequested();
// Reads port 60h without taking anything away. Throws ProgramExit{ExitOk} once a stop is requested.
// Inline: the program reads it after every pixel it writes.
inline uint8_t ReadPort60(const Keyboard& keyboard) {
    if (keyboard.stopRequested.load(std::memory_order_relaxed)) [[unlikely]] {
        ThrowStopRequested();
    }
    return keyboard.port60.load(std::memory_order_relaxed);
}
// Whether ReadPort60 would now end the program or read `code`, without doing either.
inline bool PortReadsOrStops(const Keyboard& keyboard, uint8_t code) {
    return keyboard.stopRequested.load(std::memory_order_relaxed) ||
           keyboard.port60.load(std::memory_order_relaxed) == code;
}
// Blocks until the next keyboard event after the one numbered `seen` (see EventCount), or until a
// stop is requested. Not live and nothing new: asks the machine's host to feed keys once (never
// for a bare keyboard), and throws ProgramExit{ExitStalled} when that brings nothing either.
void WaitForKeyboardEvent(Machine& machine, unsigned seen);
void WaitForKeyboardEvent(Keyboard& keyboard, unsigned seen);
unsigned EventCount(Keyboard& keyboard);

// Whether the key buffer holds `character` (a host looking before it types).
bool KeyWaiting(Keyboard& keyboard, char character);
// How many keys the buffer holds.
int KeysWaiting(Keyboard& keyboard);

enum class KeyTake { Character, Break, Empty };
// Takes the oldest character from the buffer, or reports a pending break (which it clears).
KeyTake TakeKey(Keyboard& keyboard, char& character);

}  // namespace platform
