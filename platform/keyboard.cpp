/*
 * Carries key events from the host to the program through a last-scan-code port and a ring buffer
 * of characters, with one mutex and one condition variable behind both. Presses, releases, breaks
 * and successful takes raise the event count and wake waiters; a stop request wakes them without
 * counting. A caller that reads EventCount before it looks for a key can pass that number to
 * WaitForKeyboardEvent, and a change in between makes the wait return at once.
 */
#include "platform/keyboard.h"

#include "platform/host.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "platform/scan_codes.h"

namespace platform {

namespace {

constexpr const char* StalledReason = "keyboard wait with nothing left to answer it";
constexpr const char* StopReason = "stop requested";

// Every change is counted under the lock and announced after it, so a waiter that checked the
// count under the same lock cannot miss it.
void Announce(Keyboard& keyboard, std::unique_lock<std::mutex>& lock) {
    ++keyboard.events;
    lock.unlock();
    keyboard.changed.notify_all();
}

}  // namespace

void PressKey(Keyboard& keyboard, uint8_t scanCode, char character) {
    std::unique_lock lock(keyboard.mutex);
    keyboard.port60.store(scanCode);
    if (character != 0 && keyboard.count < KeyBufferCapacity) {
        // The oldest key sits at head and the newest goes count places on, wrapping: head 13 with
        // 4 keys held writes slot (13 + 4) % 15 = 2.
        keyboard.buffer[(keyboard.head + keyboard.count) % KeyBufferCapacity] = character;
        ++keyboard.count;
    }
    Announce(keyboard, lock);
}

void ReleaseKey(Keyboard& keyboard, uint8_t scanCode) {
    std::unique_lock lock(keyboard.mutex);
    keyboard.port60.store(static_cast<uint8_t>(scanCode | ReleaseBit));
    Announce(keyboard, lock);
}

void TypeKey(Keyboard& keyboard, uint8_t scanCode, char character) {
    PressKey(keyboard, scanCode, character);
    ReleaseKey(keyboard, scanCode);
}

void PressBreak(Keyboard& keyboard) {
    std::unique_lock lock(keyboard.mutex);
    // Ctrl+Break sends make and break of E0 46 at once; the port keeps the last byte.
    keyboard.port60.store(ScanBreakRelease);
    keyboard.breakPending = true;
    Announce(keyboard, lock);
}

void RequestStop(Keyboard& keyboard) {
    {
        // Setting the flag under the mutex keeps it from falling between a waiter's check and its
        // sleep, where the notification would be lost.
        std::lock_guard lock(keyboard.mutex);
        keyboard.stopRequested.store(true);
    }
    keyboard.changed.notify_all();
}

void SleepUntilDeadlineOrStop(Keyboard& keyboard, std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(keyboard.mutex);
    // Key events notify this variable too; the predicate sends the thread back to sleep unless a
    // stop is requested.
    keyboard.changed.wait_until(lock, deadline, [&] { return keyboard.stopRequested.load(); });
}

void ThrowStopRequested() {
    throw ProgramExit{ExitOk, StopReason};
}

namespace {

// `machine`, when given, is the keyboard's: its host may feed keys.
void WaitForEvent(Keyboard& keyboard, unsigned seen, Machine* machine) {
    std::unique_lock lock(keyboard.mutex);
    for (;;) {
        if (keyboard.stopRequested.load()) throw ProgramExit{ExitOk, StopReason};
        if (keyboard.events != seen) return;
        if (!keyboard.live) {
            if (machine != nullptr) {
                // The host's FeedKeys may call PressKey, which locks this same non-recursive
                // mutex, so holding it here would deadlock.
                lock.unlock();
                FeedKeys(*machine);
                lock.lock();
                if (keyboard.events != seen) return;
            }
            throw ProgramExit{ExitStalled, StalledReason};
        }
        // A wake may be spurious or come from a stop, so the loop tests both conditions again.
        keyboard.changed.wait(lock);
    }
}

}  // namespace

void WaitForKeyboardEvent(Machine& machine, unsigned seen) {
    WaitForEvent(machine.keyboard, seen, &machine);
}

void WaitForKeyboardEvent(Keyboard& keyboard, unsigned seen) {
    WaitForEvent(keyboard, seen, nullptr);
}

unsigned EventCount(Keyboard& keyboard) {
    std::lock_guard lock(keyboard.mutex);
    return keyboard.events;
}

bool KeyWaiting(Keyboard& keyboard, char character) {
    std::lock_guard lock(keyboard.mutex);
    for (int i = 0; i < keyboard.count; ++i) {
        if (keyboard.buffer[(keyboard.head + i) % KeyBufferCapacity] == character) return true;
    }
    return false;
}

int KeysWaiting(Keyboard& keyboard) {
    std::lock_guard lock(keyboard.mutex);
    return keyboard.count;
}

KeyTake TakeKey(Keyboard& keyboard, char& character) {
    std::unique_lock lock(keyboard.mutex);
    // A break wins over keys typed before it: it ends the line input that is under way.
    if (keyboard.breakPending) {
        keyboard.breakPending = false;
        Announce(keyboard, lock);
        return KeyTake::Break;
    }
    // An empty buffer leaves `character` as the caller had it and counts no event.
    if (keyboard.count == 0) return KeyTake::Empty;
    character = keyboard.buffer[keyboard.head];
    keyboard.head = (keyboard.head + 1) % KeyBufferCapacity;
    --keyboard.count;
    Announce(keyboard, lock);
    return KeyTake::Character;
}

}  // namespace platform
