// The soft type against GNU MPFR, an oracle that shares nothing with the co-processor, for the
// cases of the random stream that MPFR can answer (finite operands, no NaN result).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/extended/cases.h"
#include "tests/extended/mpfr_oracle.h"

namespace {

TEST(SoftExtendedAgainstMpfr, FiniteCasesBitForBit) {
    const char* seedText = std::getenv("CROWN_MPFR_SEED");
    const uint64_t seed = seedText != nullptr ? std::strtoull(seedText, nullptr, 0) : 20240229;
    constexpr int Cases = 2'000'000;
    CaseSource source(seed);
    int compared = 0, mismatches = 0;
    for (int i = 0; i < Cases; ++i) {
        const Case c = source.Next();
        const std::optional<ExtendedBits> expected = MpfrResult(c.op, c.a, c.b);
        if (!expected) continue;
        ++compared;
        const ExtendedBits got = SoftResult(c.op, c.a, c.b);
        if (got != *expected && ++mismatches <= 20) {
            ADD_FAILURE() << "case " << i << ": "
                          << DescribeMismatch(c.op, c.a, c.b, *expected, got);
        }
    }
    std::printf("seed %llu: %d of %d cases compared with MPFR\n",
                static_cast<unsigned long long>(seed), compared, Cases);
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
