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
// The same for the multiples k·step, k = 0 .. count - 1 (given, exactly, in `multiples`), of a
// step 0 < step < 2^-5: most of them turned on from their neighbours rather than each from its
// own series. decided[k] says whether sines[k] and cosines[k] were written.
void SingleSinesAndCosinesOfMultiples(ExtendedBits step, const ExtendedBits* multiples, int count,
                                      uint32_t* sines, uint32_t* cosines, bool* decided);
