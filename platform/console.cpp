/*
 * Writes lines through the host where one is attached, else to a stream, and blocks on the
 * keyboard until Enter. A break or a stop request leaves the wait as a thrown ProgramExit, so
 * callers of ReadLine are unwound rather than returned to.
 */
#include "platform/console.h"

#include <iostream>

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "platform/scan_codes.h"

namespace platform {

namespace {

[[noreturn]] void EndByBreak(Machine& machine) {
    WriteLine(machine, "^C");
    throw ProgramExit{ExitBreak, "Ctrl+Break"};
}

}  // namespace

void WriteLine(Machine& machine, std::string_view text) {
    if (machine.host != nullptr) {
        machine.host->WriteLine(machine, text);
        return;
    }
    WriteConsoleLine(machine.console, text);
}

void WriteConsoleLine(const Console& console, std::string_view text) {
    // Never consults the host, so a host's own WriteLine can call this without coming back to
    // itself.
    std::ostream& out = console.out != nullptr ? *console.out : std::cout;
    out << text << '\n';
    out.flush();
}

void ReadLine(Machine& machine) {
    Announce(machine, Moment::WaitForEnter);
    Keyboard& keyboard = machine.keyboard;
    for (;;) {
        // Tested on every round, so a wake-up that brings no key can still end the wait.
        if (keyboard.stopRequested.load()) throw ProgramExit{ExitOk, "stop requested"};
        // Taken before looking, so that a key arriving between the look and the wait counts.
        const unsigned seen = EventCount(keyboard);
        char character = 0;
        switch (TakeKey(keyboard, character)) {
            case KeyTake::Break:
                // Does not return, so control cannot fall into the Character case.
                EndByBreak(machine);
            case KeyTake::Character:
                if (character == CharEnter) return;
                if (character == CharCtrlC) EndByBreak(machine);
                break;  // any other key only edits the line, which nobody reads
            case KeyTake::Empty:
                WaitForKeyboardEvent(machine, seen);
                break;
        }
    }
}

}  // namespace platform
