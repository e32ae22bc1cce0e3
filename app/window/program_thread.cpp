#include "app/window/program_thread.h"

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "renderer/driver.h"

ProgramThread::ProgramThread(platform::Machine& machine, Program& program, RowCaster& caster,
                             Uint32 endedEvent)
    : machine_(machine),
      thread_([this, &program, &caster, endedEvent] { Run(program, caster, endedEvent); }) {}

ProgramThread::~ProgramThread() {
    if (thread_.joinable()) {
        platform::RequestStop(machine_.keyboard);
        thread_.join();
    }
}

void ProgramThread::Run(Program& program, RowCaster& caster, Uint32 endedEvent) {
    try {
        code_ = RunProgram(machine_, program, caster);
    } catch (...) {
        failure_ = std::current_exception();
    }
    done_.store(true);
    // Wakes the event loop, unless its window has gone: SDL's wake-up is an event sent to a
    // window, and one that no longer exists is an X error that ends the process.
    std::lock_guard lock(wakeLock_);
    if (!windowGone_) {
        SDL_Event ended{};
        ended.type = endedEvent;
        SDL_PushEvent(&ended);
    }
}

void ProgramThread::StopWaking() {
    std::lock_guard lock(wakeLock_);
    windowGone_ = true;
}

int ProgramThread::Join(bool stop) {
    if (stop) platform::RequestStop(machine_.keyboard);
    thread_.join();
    if (failure_) std::rethrow_exception(failure_);
    return code_;
}
