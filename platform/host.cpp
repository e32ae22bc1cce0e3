/*
 * Routes the program's key feeding, pacing sleeps and clock reads to the attached host, and swaps
 * the machine's device flags while one is attached. The free functions test machine.host on each
 * call and fall back to the bare machine when it is null. The Host methods are the defaults a host
 * inherits, working on the machine's own keyboard, clock and console.
 */
#include "platform/host.h"

#include <thread>

#include "platform/machine.h"

namespace platform {

namespace {

HostTraits TraitsOf(const Machine& machine) {
    HostTraits traits;
    traits.display = machine.graphics.displayPresent;
    traits.liveKeys = machine.keyboard.live;
    traits.refreshPaced = !machine.retrace.unpaced;
    traits.rowMoments = machine.probe.rowMoments;
    traits.pixelMoments = machine.probe.pixelMoments;
    return traits;
}

void SetTraits(Machine& machine, const HostTraits& traits) {
    machine.graphics.displayPresent = traits.display;
    machine.keyboard.live = traits.liveKeys;
    // The two flags have opposite senses, so both this and TraitsOf negate.
    machine.retrace.unpaced = !traits.refreshPaced;
    machine.probe.rowMoments = traits.rowMoments;
    machine.probe.pixelMoments = traits.pixelMoments;
}

}  // namespace

void Host::FeedKeys(Machine&) {}

void Host::SleepUntil(Machine& machine, std::chrono::steady_clock::time_point deadline) {
    SleepUntilDeadlineOrStop(machine.keyboard, deadline);
}

TimeOfDay Host::ReadClock(Machine& machine) {
    return ReadTimeOfDay(machine.clock);
}

void Host::WriteLine(Machine& machine, std::string_view text) {
    WriteConsoleLine(machine.console, text);
}

AttachedHost::AttachedHost(Machine& machine, Host& host)
    : machine_(machine), previous_(machine.host), before_(TraitsOf(machine)) {
    SetTraits(machine, host.Traits());
    machine.host = &host;
}

// Each guard puts back the host and traits it found, so nested guards must end in the reverse
// order of their making.
AttachedHost::~AttachedHost() {
    machine_.host = previous_;
    SetTraits(machine_, before_);
}

void FeedKeys(Machine& machine) {
    if (machine.host != nullptr) machine.host->FeedKeys(machine);
}

void SleepUntil(Machine& machine, std::chrono::steady_clock::time_point deadline) {
    if (machine.host != nullptr) {
        machine.host->SleepUntil(machine, deadline);
    } else {
        std::this_thread::sleep_until(deadline);
    }
}

TimeOfDay ReadClock(Machine& machine) {
    return machine.host != nullptr ? machine.host->ReadClock(machine)
                                   : ReadTimeOfDay(machine.clock);
}

}  // namespace platform
