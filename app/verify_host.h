#pragma once

#include <iosfwd>

// crown --verify: renders the 25 frames headless and compares each with the built-in reference,
// one line per frame. Exit code 0 only when all match.
int RunVerify(std::ostream& out, std::ostream& err);
