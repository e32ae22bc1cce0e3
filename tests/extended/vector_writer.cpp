// Writes a vector file of the co-processor's answers to a random stream of cases.
//   crown_extended_vectors OUTPUT COUNT [SEED]

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "tests/extended/cases.h"
#include "tests/extended/hardware.h"
#include "tests/extended/vector_file.h"

// Draws COUNT cases from a seeded source, has the co-processor answer each and writes operands and
// answer as one record after the magic bytes. The seed defaults to 1. The control word is checked
// before the output is opened, so a wrong mode leaves an existing file untouched.
int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s OUTPUT COUNT [SEED]\n", argv[0]);
        return 2;
    }
    if (!X87ControlWordIsTheProgramsOne()) {
        std::fprintf(stderr, "the x87 control word is not 64-bit precision, round to nearest\n");
        return 1;
    }
    const unsigned long long count = std::strtoull(argv[2], nullptr, 0);
    const unsigned long long seed = argc == 4 ? std::strtoull(argv[3], nullptr, 0) : 1;
    std::ofstream out(argv[1], std::ios::binary);
    out.write(VectorFileMagic.data(), VectorFileMagic.size());
    CaseSource source(seed);
    for (unsigned long long i = 0; i < count; ++i) {
        const Case c = source.Next();
        WriteVectorRecord(out, {c.op, c.a, c.b, HardwareResult(c.op, c.a, c.b)});
    }
    out.close();
    // Closing flushes buffered records, so testing afterwards catches a failed open, write or
    // flush in one place.
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::printf("%llu cases (seed %llu) written to %s\n", count, seed, argv[1]);
    return 0;
}
