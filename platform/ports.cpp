/*
 * Maps port numbers onto the machine's retrace and DAC, and turns the program's waits into sleeps.
 * A port that InOtherPort does not know reads as OpenBus, and a write that OutPort does not know
 * is dropped.
 */
#include "platform/ports.h"

#include "platform/machine.h"

namespace platform {

namespace {

constexpr uint8_t OpenBus = 0xFF;  // what a port with nothing behind it reads

}  // namespace

uint8_t InOtherPort(Machine& machine, uint16_t port) {
    switch (port) {
        case PortInputStatus:
            return InVerticalRetrace(machine.retrace) ? StatusVerticalRetrace : 0;
        default:
            return OpenBus;
    }
}

void OutPort(Machine& machine, uint16_t port, uint8_t value) {
    switch (port) {
        case PortDacWriteIndex:
            SetDacWriteIndex(machine.dac, value);
            break;
        case PortDacData:
            WriteDacData(machine.dac, value);
            break;
        default:
            break;
    }
}

void SleepUntilKeyboardChange(Machine& machine, unsigned seenEvents) {
    WaitForKeyboardEvent(machine, seenEvents);
}

void SleepUntilRetrace(Machine& machine) {
    std::chrono::steady_clock::time_point start;
    // Goes through the host's SleepUntil, so a host can set the pace; when NextRetraceStart
    // returns false there is no sleep.
    if (NextRetraceStart(machine.retrace, start)) SleepUntil(machine, start);
}

}  // namespace platform
