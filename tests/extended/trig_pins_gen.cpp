// Writes trig_pins.h: the sines and cosines the program takes, the singles its angle tables
// store and the ring's vertices built from them, all from GNU MPFR. Run by the test suite to show
// that the committed file is current.
//   crown_trig_pins_gen OUTPUT

#include <bit>
#include <cstdio>

#include "tests/extended/mpfr_oracle.h"

namespace {

constexpr uint32_t DegreeSingle = 0x3C8EFA35;  // pi/180 rounded to single

std::string Pair(ExtendedBits x) {
    char text[40];
    std::snprintf(text, sizeof text, "{0x%04X, 0x%016llX}", x.signExponent,
                  static_cast<unsigned long long>(x.significand));
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, R"(#pragma once

// Written by crown_trig_pins_gen from GNU MPFR; do not edit.
// clang-format off

#include <cstdint>

#include "support/soft_extended.h"

// sin and cos of k whole degrees, k = 0..360, the degree being pi/180 rounded to single: the
// argument k * degree (exact), its sine and cosine rounded to extended, and these stored to
// single as the angle tables hold them.
struct PinnedDegree {
    ExtendedBits argument, sine, cosine;
    uint32_t sineSingle, cosineSingle;
};

// The sine of 36 i / 122 (the extended quotient), i = 1..122, for the ring radii.
struct PinnedRingSine {
    ExtendedBits argument, sine;
};

// Ring position i of the mesh, i = 1..122, as singles: x and z of its two vertices, from the
// radius 50 + 20 sin(36 i / 122) and the tables' entries at the whole degree nearest 360 i / 122.
struct PinnedRingVertex {
    uint32_t x, z;
};

inline constexpr PinnedDegree PinnedDegrees[361] = {
)");
    const ExtendedBits degree = *MpfrResult(Operation::FromSingle, {0, DegreeSingle}, {});
    uint32_t sineSingles[361], cosineSingles[361];
    for (int k = 0; k <= 360; ++k) {
        const ExtendedBits whole = *MpfrResult(Operation::FromInt32, {0, uint64_t(k)}, {});
        const ExtendedBits argument = *MpfrResult(Operation::Multiply, whole, degree);
        const ExtendedBits sine = MpfrSine(argument), cosine = MpfrCosine(argument);
        sineSingles[k] = MpfrSingle(sine);
        cosineSingles[k] = MpfrSingle(cosine);
        std::fprintf(out, "    {%s, %s, %s, 0x%08X, 0x%08X},  // %d\n", Pair(argument).c_str(),
                     Pair(sine).c_str(), Pair(cosine).c_str(), MpfrSingle(sine), MpfrSingle(cosine),
                     k);
    }
    std::fprintf(out, "};\n\ninline constexpr PinnedRingSine PinnedRingSines[122] = {\n");
    for (int i = 1; i <= 122; ++i) {
        const ExtendedBits argument = MpfrQuotient(36L * i, 122);
        std::fprintf(out, "    {%s, %s},  // %d\n", Pair(argument).c_str(),
                     Pair(MpfrSine(argument)).c_str(), i);
    }
    std::fprintf(out, "};\n\ninline constexpr PinnedRingVertex PinnedRingVertices[122] = {\n");
    auto whole = [](long value) {
        return *MpfrResult(Operation::FromInt32, {0, uint64_t(value)}, {});
    };
    auto single = [](uint32_t bits) { return *MpfrResult(Operation::FromSingle, {0, bits}, {}); };
    for (int i = 1; i <= 122; ++i) {
        const ExtendedBits wave =
            *MpfrResult(Operation::Multiply, whole(20), MpfrSine(MpfrQuotient(36L * i, 122)));
        const ExtendedBits radius = *MpfrResult(Operation::Add, whole(50), wave);
        const auto angle = static_cast<int32_t>(
            MpfrResult(Operation::RoundInt32, MpfrQuotient(360L * i, 122), {})->significand);
        const ExtendedBits x =
            *MpfrResult(Operation::Multiply, radius, single(cosineSingles[angle]));
        const ExtendedBits z = *MpfrResult(
            Operation::Add, *MpfrResult(Operation::Multiply, radius, single(sineSingles[angle])),
            whole(500));
        std::fprintf(out, "    {0x%08X, 0x%08X},  // %d\n", MpfrSingle(x), MpfrSingle(z), i);
    }
    std::fprintf(out, "};\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
