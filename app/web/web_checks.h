#pragma once

#include <iosfwd>

#include "fast/vector_path.h"

// The web build's own checks, for node: its 25 frames against the reference hashes the
// native build made, and the time of whole runs.

// Renders the 25 frames with every wait answered and compares each screen's hash with the
// reference, one line per frame and a last "N of 25 frames match", as crown --verify does:
// with the fast renderer's lanes `lanes`, or with the program's own rows when `literal`. Exit
// code 0 only when all match.
int RunWebVerify(bool literal, VectorPath lanes, std::ostream& out);
// Times `runs` whole runs with every wait answered (after one untimed), as crown --bench does,
// and prints the shortest and the median; the exit code of a run that did not end normally.
int RunWebTiming(bool literal, VectorPath lanes, int runs, std::ostream& out);
