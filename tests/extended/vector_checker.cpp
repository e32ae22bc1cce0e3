// Checks the soft type against a vector file of the co-processor's answers, and the sine and
// cosine against the pinned values. Needs only the soft type and the standard library, so that
// it builds for any processor:
//   aarch64-linux-gnu-g++ -std=c++20 -O2 -I. tests/extended/vector_checker.cpp
//       support/extended_trig.cpp -o checker
//   qemu-aarch64 -L /usr/aarch64-linux-gnu ./checker vectors.bin
// Exit status 0 when everything matches, 1 on a mismatch, 2 when the file cannot be read.

#include <bit>
#include <cstdio>
#include <fstream>
#include <string>

#include "support/extended_trig.h"
#include "tests/extended/trig_pins.h"
#include "tests/extended/vector_file.h"

namespace {

constexpr long MismatchesShown = 20;

// Counts the checks; `describe` is called for the first mismatches only.
struct Tally {
    long passed = 0, failed = 0;
    template <typename Describe>
    void Check(bool ok, Describe describe) {
        if (ok) {
            ++passed;
        } else if (++failed <= MismatchesShown) {
            std::printf("mismatch: %s\n", describe().c_str());
        }
    }
};

void CheckTrig(Tally& tally) {
    auto check = [&](const char* name, std::optional<ExtendedBits> got, ExtendedBits argument,
                     ExtendedBits expected) {
        tally.Check(got == expected, [&] {
            return std::string(name) + " " + HexBits(argument) + ": expected " + HexBits(expected) +
                   ", got " + (got ? HexBits(*got) : std::string("nothing"));
        });
    };
    auto checkStored = [&](ExtendedBits value, uint32_t expected) {
        const uint32_t got = std::bit_cast<uint32_t>(SoftExtended::FromBits(value).ToSingle());
        tally.Check(got == expected, [&] { return "single of " + HexBits(value); });
    };
    for (const PinnedDegree& pin : PinnedDegrees) {
        check("sin", ExtendedSine(pin.argument), pin.argument, pin.sine);
        check("cos", ExtendedCosine(pin.argument), pin.argument, pin.cosine);
        checkStored(pin.sine, pin.sineSingle);
        checkStored(pin.cosine, pin.cosineSingle);
    }
    for (const PinnedRingSine& pin : PinnedRingSines) {
        check("sin", ExtendedSine(pin.argument), pin.argument, pin.sine);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s VECTOR_FILE\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::array<char, 8> magic{};
    in.read(magic.data(), magic.size());
    if (!in || magic != VectorFileMagic) {
        std::fprintf(stderr, "%s: not a vector file\n", argv[1]);
        return 2;
    }
    Tally tally;
    bool damaged = false;
    while (const std::optional<VectorRecord> record = ReadVectorRecord(in, damaged)) {
        const ExtendedBits got = SoftResult(record->op, record->a, record->b);
        tally.Check(got == record->result, [&] {
            return DescribeMismatch(record->op, record->a, record->b, record->result, got);
        });
    }
    if (damaged) {
        std::fprintf(stderr, "%s: damaged after %ld records\n", argv[1],
                     tally.passed + tally.failed);
        return 2;
    }
    if (tally.passed + tally.failed == 0) {
        std::fprintf(stderr, "%s: no records\n", argv[1]);
        return 2;
    }
    CheckTrig(tally);
    std::printf("%ld passed, %ld failed\n", tally.passed, tally.failed);
    return tally.failed == 0 ? 0 : 1;
}
