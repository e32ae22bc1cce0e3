#pragma once

#include <cstdint>
#include <string>

#include "app/headless/png_file.h"

// The 28 screens of a headless run with a frozen clock (one at every wait for Enter) are fixed
// bytes; the program carries them to check a build against.
constexpr int GoldenScreenCount = 28;

// The hash of the built-in reference screen at wait `wait` (1..28), 0 if there is none.
uint64_t GoldenHash(int wait);
// The built-in reference screen at wait `wait` (1..28); false if the build carries none.
bool GoldenScreen(int wait, Screen& screen);
// The same, decoded once and kept; null if the build carries none.
const Screen* KeptGoldenScreen(int wait);
// Whether two screens hold the same bytes.
bool SameScreen(const Screen& a, const Screen& b);
// "pixel (x, y) is A, expected B" for the first differing pixel (rows from the top), or the first
// differing palette entry; empty when the screens are equal.
std::string FirstDifference(const Screen& actual, const Screen& expected);
