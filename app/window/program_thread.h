#pragma once

#include <SDL.h>

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "platform/exit_codes.h"

namespace platform {
struct Machine;
}
struct Program;
class RowCaster;

// The program's thread: whatever ends the window run, the program is stopped and joined before
// the machine it runs on can go.
class ProgramThread {
  public:
    // Starts the program on `machine`; its end pushes an `endedEvent` to wake the event loop.
    ProgramThread(platform::Machine& machine, Program& program, RowCaster& caster,
                  Uint32 endedEvent);
    ProgramThread(const ProgramThread&) = delete;
    ProgramThread& operator=(const ProgramThread&) = delete;
    ~ProgramThread();

    const std::atomic<bool>& Done() const { return done_; }
    // Before the window is destroyed: the program's end no longer wakes the event loop.
    void StopWaking();
    // Waits for the program to end (asking it to stop first when `stop`), and returns its exit
    // code; an exception that ended it is passed on.
    int Join(bool stop);

  private:
    void Run(Program& program, RowCaster& caster, Uint32 endedEvent);

    platform::Machine& machine_;
    std::atomic<bool> done_{false};
    int code_ = platform::ExitOk;
    std::exception_ptr failure_;
    std::mutex wakeLock_;
    bool windowGone_ = false;  // guarded by wakeLock_
    std::thread thread_;       // last: it starts once everything it uses exists
};
