#pragma once

#include <optional>

#include "support/soft_extended.h"

// Sine and cosine rounded correctly to the extended format (to nearest), from integer
// arithmetic alone, so that the co-processor build and the soft build get the same bits. For
// zero and for 2^-100 <= |x| < 64; anything else, or a result too close to a rounding
// boundary to decide, gives no value.
std::optional<ExtendedBits> ExtendedSine(ExtendedBits x);
std::optional<ExtendedBits> ExtendedCosine(ExtendedBits x);
// Both at once, in about the time of one.
void ExtendedSineAndCosine(ExtendedBits x, std::optional<ExtendedBits>& sine,
                           std::optional<ExtendedBits>& cosine);
// The singles nearest those two extended results, from a quicker and coarser evaluation: false
// (and nothing written) where it cannot be sure of them, or outside 2^-57 <= |x| < 64.
bool SingleSineAndCosine(ExtendedBits x, uint32_t& sine, uint32_t& cosine);
