#pragma once

#include <iosfwd>

// crown --verify: renders the 25 frames headless and compares each with the built-in reference,
// one line per frame; `literal` renders them with the program's own rows instead of the fast
// renderer. Exit code 0 only when all match.
int RunVerify(bool literal, std::ostream& out, std::ostream& err);
