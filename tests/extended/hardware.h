#pragma once

#include "tests/extended/operations.h"

// The same operations on the co-processor itself, through long double (x86 only).

// True when the calling thread's x87 control word is the one the program runs with: 64-bit
// precision, round to nearest, every exception masked.
bool X87ControlWordIsTheProgramsOne();

long double ToLongDouble(ExtendedBits bits);
ExtendedBits FromLongDouble(long double value);

ExtendedBits HardwareResult(Operation op, ExtendedBits a, ExtendedBits b);
