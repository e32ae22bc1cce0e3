#pragma once

#include <cstdint>

// The 28 screens of a frozen-clock run (one at every wait for Enter), as the native build's
// checks hash their reference pictures: the web build carries the hashes, not the pictures.
constexpr int ReferenceScreenCount = 28;
extern const uint64_t ReferenceScreenHashes[ReferenceScreenCount];
