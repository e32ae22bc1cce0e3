#pragma once

// Every exit code of crown, as the README's table lists them.
namespace platform {

constexpr int ExitOk = 0;  // normal end, Esc, or the window closed
// The screen cannot be opened, the driver cannot be registered, or this build has no window.
constexpr int ExitGraphics = 1;
constexpr int ExitUsage = 2;     // a wrong command line or a malformed key script
constexpr int ExitStalled = 3;   // a key script leaves a wait or a pause nothing can end
constexpr int ExitOutput = 4;    // a picture, trace, recording or standard output cannot be written
constexpr int ExitMismatch = 1;  // --verify or --bench: a frame differs from its reference
constexpr int ExitInternal = 70;  // an unexpected failure inside crown (EX_SOFTWARE)
constexpr int ExitBreak = 255;    // Ctrl+Break at a wait, or no x87 extended arithmetic

}  // namespace platform
