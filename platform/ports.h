#pragma once

#include <cstdint>

#include "platform/keyboard.h"
#include "platform/machine.h"

namespace platform {

constexpr uint16_t PortKeyboardData = 0x60;
constexpr uint16_t PortDacWriteIndex = 0x3C8;
constexpr uint16_t PortDacData = 0x3C9;
constexpr uint16_t PortInputStatus = 0x3DA;
constexpr uint8_t StatusVerticalRetrace = 0x08;

// Port input and output of the machine's devices; other ports read FFh and ignore writes.
// Port 60h inline: the program reads it on every row.
uint8_t InOtherPort(Machine& machine, uint16_t port);
inline uint8_t InPort(Machine& machine, uint16_t port) {
    return port == PortKeyboardData ? ReadPort60(machine.keyboard) : InOtherPort(machine, port);
}
void OutPort(Machine& machine, uint16_t port, uint8_t value);

// Blocking helpers behind polling loops, so that a waiting program sleeps instead of spinning:
// the caller re-reads its port after each return.
void SleepUntilKeyboardChange(Machine& machine, unsigned seenEvents);
void SleepUntilRetrace(Machine& machine);

}  // namespace platform
