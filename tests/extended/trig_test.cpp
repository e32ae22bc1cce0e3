// The correctly rounded sine and cosine: the program's 844 values pinned to MPFR's, the singles
// the angle tables store from them and the mesh's vertices, and MPFR over arguments of every size
// the functions take.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "renderer/scene.h"
#include "support/angles.h"
#include "support/extended_trig.h"
#include "tests/extended/hardware.h"
#include "tests/extended/mpfr_oracle.h"
#include "tests/extended/trig_pins.h"

namespace {

// Checks the sine and cosine in two ways. The first tests follow the program's own path: its
// arguments are shown to equal the pinned ones, then the functions, the stored singles, the angle
// tables and the mesh are compared with the pins. The later tests draw arguments from generators
// with fixed seeds, or take multiples of a step, and ask MPFR for the answer at run time. The
// routines that produce singles directly may decline an argument, so their values are compared
// only where they report a decision.
constexpr float Degree = std::bit_cast<float>(uint32_t{0x3C8EFA35});

// Comparing patterns instead of values keeps +0 and -0 distinct.
uint32_t SingleBits(float value) {
    return std::bit_cast<uint32_t>(value);
}

// The single an extended result is stored as.
uint32_t StoredSingle(ExtendedBits x) {
    // The hardware does this rounding, independently of the soft type's ToSingle. The expected
    // single is thus the extended result rounded a second time, as a store does it, not the exact
    // sine rounded once.
    return SingleBits(static_cast<float>(ToLongDouble(x)));
}

TEST(ExtendedTrigTest, ProgramArgumentsAreTheOnesPinned) {
    for (int k = 0; k <= 360; ++k) {
        SCOPED_TRACE(k);
        const ExtendedBits argument = PinnedDegrees[k].argument;
        // The product is exact: k needs at most 9 bits and the single 24, well within 64.
        EXPECT_EQ((SoftExtended(k) * SoftExtended(Degree)).Bits(), argument);
        EXPECT_EQ(FromLongDouble(static_cast<long double>(k) * Degree), argument);
    }
    for (int i = 1; i <= 122; ++i) {
        SCOPED_TRACE(i);
        // The table starts at i = 1, hence the index i - 1. The quotient is generally rounded, so
        // both divisions must round alike; i = 61 gives exactly 18.
        const ExtendedBits argument = PinnedRingSines[i - 1].argument;
        EXPECT_EQ((SoftExtended(36 * i) / SoftExtended(122)).Bits(), argument);
        EXPECT_EQ(FromLongDouble(static_cast<long double>(36 * i) / 122), argument);
    }
}

TEST(ExtendedTrigTest, ProgramValuesAreThePinnedOnes) {
    auto check = [&](ExtendedBits argument, ExtendedBits expected, bool sine) {
        const std::optional<ExtendedBits> got =
            sine ? ExtendedSine(argument) : ExtendedCosine(argument);
        // A fatal failure leaves only this lambda, so the loops go on to the next value, and an
        // empty result is not dereferenced below.
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, expected) << HexBits(*got) << " instead of " << HexBits(expected);
    };
    for (const PinnedDegree& pin : PinnedDegrees) {
        SCOPED_TRACE(HexBits(pin.argument));
        check(pin.argument, pin.sine, true);
        check(pin.argument, pin.cosine, false);
    }
    for (const PinnedRingSine& pin : PinnedRingSines) {
        SCOPED_TRACE(HexBits(pin.argument));
        check(pin.argument, pin.sine, true);
    }
}

TEST(ExtendedTrigTest, StoredSinglesAreThePinnedOnes) {
    for (const PinnedDegree& pin : PinnedDegrees) {
        SCOPED_TRACE(HexBits(pin.argument));
        // The soft conversion is checked first, then the hardware's, against the same pin.
        EXPECT_EQ(SingleBits(SoftExtended::FromBits(pin.sine).ToSingle()), pin.sineSingle);
        EXPECT_EQ(SingleBits(SoftExtended::FromBits(pin.cosine).ToSingle()), pin.cosineSingle);
        EXPECT_EQ(SingleBits(static_cast<float>(ToLongDouble(pin.sine))), pin.sineSingle);
        EXPECT_EQ(SingleBits(static_cast<float>(ToLongDouble(pin.cosine))), pin.cosineSingle);
    }
}

TEST(ExtendedTrigTest, ProgramAngleTablesHoldThePinnedSingles) {
    AngleTables tables{};
    BuildAngleTables(tables);
    for (int k = 0; k <= 360; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(SingleBits(tables.sinTable[k]), PinnedDegrees[k].sineSingle);
        EXPECT_EQ(SingleBits(tables.cosTable[k]), PinnedDegrees[k].cosineSingle);
    }
}

TEST(ExtendedTrigTest, ProgramMeshHoldsThePinnedVertices) {
    auto scene = std::make_unique<Scene>();
    AngleTables tables{};
    BuildAngleTables(tables);
    // The mesh is built from the tables, so they have to be filled first.
    BuildMesh(*scene, tables);
    for (int i = 1; i <= 122; ++i) {
        SCOPED_TRACE(i);
        // Ring position i owns vertices 2i - 1 and 2i, which share x and z: 1 and 2 for i = 1, 243
        // and 244 for i = 122.
        for (const int vertex : {2 * i - 1, 2 * i}) {
            EXPECT_EQ(SingleBits(scene->vertexX[vertex]), PinnedRingVertices[i - 1].x);
            EXPECT_EQ(SingleBits(scene->vertexZ[vertex]), PinnedRingVertices[i - 1].z);
        }
    }
}

TEST(ExtendedTrigTest, AgreesWithMpfrOverTheWholeDomain) {
    // Arguments of either sign from 2^-100 to just below 64, some near multiples of pi/2 where
    // the reduction cancels most bits.
    uint64_t state = 0x243F6A8885A308D3;
    auto next = [&] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return state;
    };
    for (int i = 0; i < 20000; ++i) {
        // Exponents run from -100 to 5, so x stays below 64, and forcing bit 63 makes it a normal
        // number. Braces evaluate the two draws from left to right, which keeps the sequence
        // reproducible.
        ExtendedBits x{static_cast<uint16_t>(16383 - 100 + next() % 106),
                       next() | uint64_t{1} << 63};
        if (i % 4 == 0) {  // next to k·pi/2
            constexpr long double halfPi = std::numbers::pi_v<long double> / 2;
            const long double nearest = std::round(ToLongDouble(x) / halfPi) * halfPi;
            // A small x rounds to k = 0, and an x just below 64 to k = 41, about 64.4; both fall
            // outside the domain, so the random x is kept.
            if (nearest != 0 && nearest < 64) x = FromLongDouble(nearest);
        }
        if (next() % 2 != 0) x.signExponent |= 0x8000;
        SCOPED_TRACE(HexBits(x));
        const std::optional<ExtendedBits> sine = ExtendedSine(x), cosine = ExtendedCosine(x);
        ASSERT_TRUE(sine.has_value() && cosine.has_value());
        ASSERT_EQ(*sine, MpfrSine(x));
        ASSERT_EQ(*cosine, MpfrCosine(x));
    }
}

TEST(ExtendedTrigTest, CoarseSinglesAreTheCorrectResultsRounded) {
    // Arguments of either sign from 2^-57 to just below 64, some near multiples of pi/2, some
    // whose sine lies next to the midpoint between two singles, where the coarse evaluation
    // must give up rather than guess.
    uint64_t state = 0x13198A2E03707344;
    auto next = [&] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return state;
    };
    for (int i = 0; i < 20000; ++i) {
        ExtendedBits x{static_cast<uint16_t>(16383 - 57 + next() % 63), next() | uint64_t{1} << 63};
        if (i % 4 == 0) {  // next to k·pi/2
            constexpr long double halfPi = std::numbers::pi_v<long double> / 2;
            const long double nearest = std::round(ToLongDouble(x) / halfPi) * halfPi;
            if (nearest != 0 && nearest < 64) x = FromLongDouble(nearest);
        } else if (i % 4 == 1) {  // a sine next to halfway between two singles
            // These patterns cover the singles from 2^-7 up to, but not including, 0.5.
            const float below =
                std::bit_cast<float>(0x3C000000u + static_cast<uint32_t>(next() % 0x3000000));
            // The midpoint needs one bit more than a single, so long double holds it exactly; its
            // arcsine is then rounded, which puts the sine very close to the midpoint.
            const long double midpoint =
                (static_cast<long double>(below) + std::nextafter(below, 2.0f)) / 2;
            x = FromLongDouble(std::asin(midpoint));
        }
        if (next() % 2 != 0) x.signExponent |= 0x8000;
        SCOPED_TRACE(HexBits(x));
        uint32_t sine = 0, cosine = 0;
        // False means undecided, not wrong, and the two outputs are not read.
        if (!SingleSineAndCosine(x, sine, cosine)) continue;
        ASSERT_EQ(sine, StoredSingle(MpfrSine(x)));
        ASSERT_EQ(cosine, StoredSingle(MpfrCosine(x)));
    }
    const ExtendedBits outside[] = {
        {0, 0},                          // zero
        {16383 + 6, uint64_t{1} << 63},  // 64
        {16383 - 58, ~uint64_t{0}},      // just below 2^-57
    };
    // Zero is declined here, although ExtendedSine and ExtendedCosine answer it.
    for (const ExtendedBits x : outside) {
        uint32_t sine = 0, cosine = 0;
        EXPECT_FALSE(SingleSineAndCosine(x, sine, cosine)) << HexBits(x);
    }
}

TEST(ExtendedTrigTest, TurnedMultiplesAreTheCorrectResultsRounded) {
    // Multiples of steps below 2^-5 up to nearly 64, most of them turned on from a neighbour:
    // every one decided must be the correct result rounded, and nearly all must be decided.
    constexpr int Count = 2000;
    for (const float step : {0.0174532924f, 0.001f, 0.0311f, 0x1p-20f}) {
        SCOPED_TRACE(step);
        std::vector<ExtendedBits> multiples(Count);
        for (int k = 0; k < Count; ++k) {
            // k has at most 11 bits and the step 24, so the product fits in 64.
            multiples[k] = FromLongDouble(static_cast<long double>(k) * step);  // exact
        }
        std::vector<uint32_t> sines(Count), cosines(Count);
        // A vector<bool> packs its elements and cannot supply the bool pointer the call takes. The
        // array starts uninitialised, so the call has to set each entry.
        std::unique_ptr<bool[]> decided(new bool[Count]);
        SingleSinesAndCosinesOfMultiples(FromLongDouble(step), multiples.data(), Count,
                                         sines.data(), cosines.data(), decided.get());
        int count = 0;
        for (int k = 0; k < Count; ++k) {
            if (!decided[k]) continue;
            ++count;
            ASSERT_EQ(sines[k], StoredSingle(MpfrSine(multiples[k]))) << k;
            ASSERT_EQ(cosines[k], StoredSingle(MpfrCosine(multiples[k]))) << k;
        }
        // The count restarts for each step; of 2000 multiples at least 1801 must be decided.
        EXPECT_GT(count, Count * 9 / 10);
    }
}

TEST(ExtendedTrigTest, ZerosAndArgumentsOutsideTheDomain) {
    const ExtendedBits zero{0, 0}, negativeZero{0x8000, 0}, one{16383, uint64_t{1} << 63};
    EXPECT_EQ(ExtendedSine(zero), zero);
    // Sine is odd, so the sign of a zero carries over to the result, while cosine gives 1.
    EXPECT_EQ(ExtendedSine(negativeZero), negativeZero);
    EXPECT_EQ(ExtendedCosine(negativeZero), one);
    const ExtendedBits outside[] = {
        {16383 + 6, uint64_t{1} << 63},  // 64
        {16383 - 101, ~uint64_t{0}},     // just below 2^-100
        {0, 1},                          // a denormal
        {0x7FFF, uint64_t{1} << 63},     // infinity
        {0x7FFF, uint64_t{3} << 62},     // NaN
        {16383, uint64_t{1} << 62},      // an unnormal
    };
    // Both functions must return an empty optional, not a NaN or an approximation.
    for (const ExtendedBits x : outside) {
        EXPECT_FALSE(ExtendedSine(x).has_value()) << HexBits(x);
        EXPECT_FALSE(ExtendedCosine(x).has_value()) << HexBits(x);
    }
}

}  // namespace
