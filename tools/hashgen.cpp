// Build-time tool: writes a C++ source that holds the hashes (ScreenHash) of the reference
// screens built into the program, as `const uint64_t ReferenceScreenHashes[GoldenScreenCount]`
// by wait, so that a build without a PNG decoder can check its screens against them.
#include <cinttypes>
#include <cstdio>

#include "app/checks/golden.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: crown_hashgen OUTPUT.cpp\n");
        return 2;
    }
    FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::fprintf(stderr, "crown_hashgen: cannot write %s\n", argv[1]);
        return 1;
    }
    std::fprintf(out,
                 "// Generated; do not edit.\n#include <cstdint>\n\n"
                 "extern const uint64_t ReferenceScreenHashes[%d] = {\n",
                 GoldenScreenCount);
    for (int wait = 1; wait <= GoldenScreenCount; ++wait) {
        const uint64_t hash = GoldenHash(wait);
        if (hash == 0) {
            std::fprintf(stderr, "crown_hashgen: the build carries no screen for wait %d\n", wait);
            std::fclose(out);
            std::remove(argv[1]);
            return 1;
        }
        std::fprintf(out, "    0x%016" PRIx64 "u,  // wait %d\n", hash, wait);
    }
    std::fprintf(out, "};\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
