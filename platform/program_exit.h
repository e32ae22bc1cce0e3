#pragma once

#include "platform/exit_codes.h"

namespace platform {

// Thrown to end the program from wherever it is (Esc, Ctrl+Break, the kernel's fatal error, a
// closed window). The program's entry catches it and hands the code to the host, so windows and
// files are still closed properly. `reason` is a short static text for the host, or null.
struct ProgramExit {
    int code;
    const char* reason = nullptr;
};

}  // namespace platform
