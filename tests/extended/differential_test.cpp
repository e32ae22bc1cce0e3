// The soft type against the co-processor itself, bit for bit, over a long random stream of
// cases. CROWN_DIFF_SEED replays a run (its seed is printed), CROWN_DIFF_OPS sets its length.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/extended/cases.h"
#include "tests/extended/hardware.h"

namespace {

// The run length when CROWN_DIFF_OPS is unset or empty. It makes 96 chunks of ChunkSize: 95 full
// ones cover 99,614,720 cases and the last holds the remaining 385,280.
constexpr uint64_t DefaultOperations = 100'000'000;
constexpr uint64_t ChunkSize = uint64_t{1} << 20;  // cases per independently seeded chunk
constexpr size_t MismatchesShown = 20;

// Base 0 lets strtoull accept the seed in the 0x form the test prints as well as plain decimal. An
// unset or empty variable gives the fallback.
uint64_t FromEnvironment(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 0) : fallback;
}

// Chunk c of a run draws from its own stream, so a run replays the same whatever the number of
// threads.
uint64_t ChunkSeed(uint64_t seed, uint64_t chunk) {
    // Multiplying by an odd constant is one-to-one modulo 2^64, so no two chunks of a run share a
    // seed. Chunk 0 uses the run's seed itself.
    return seed ^ (chunk * 0xD1B54A32D192ED03ull);
}

// Shared by the workers. The mutex guards only the mismatches vector; the other members are
// atomics.
struct Outcome {
    std::mutex mutex;
    std::vector<std::string> mismatches;
    std::atomic<uint64_t> mismatchCount{0};
    std::atomic<bool> controlWordWrong{false};
    std::array<std::atomic<uint64_t>, OperationCount> perOperation{};
};

void RunChunks(uint64_t seed, uint64_t operations, std::atomic<uint64_t>& nextChunk,
               Outcome& outcome) {
    // The control word belongs to a thread, so each worker checks its own. One that fails leaves
    // before claiming a chunk, and the remaining workers take up its share.
    if (!X87ControlWordIsTheProgramsOne()) {
        outcome.controlWordWrong = true;
        return;
    }
    // Counted locally and added to the shared totals once at the end, so the threads do not
    // contend for the atomics on each case.
    std::array<uint64_t, OperationCount> counts{};
    const uint64_t chunks = (operations + ChunkSize - 1) / ChunkSize;
    // fetch_add hands each chunk number to exactly one thread; a worker stops at the first number
    // past the end.
    for (uint64_t chunk; (chunk = nextChunk.fetch_add(1)) < chunks;) {
        CaseSource source(ChunkSeed(seed, chunk));
        const uint64_t count = std::min(ChunkSize, operations - chunk * ChunkSize);
        for (uint64_t i = 0; i < count; ++i) {
            const Case c = source.Next();
            ++counts[static_cast<int>(c.op)];
            const ExtendedBits expected = HardwareResult(c.op, c.a, c.b);
            const ExtendedBits got = SoftResult(c.op, c.a, c.b);
            if (expected == got) continue;
            // fetch_add returns the count before this mismatch, so just the first MismatchesShown
            // are described while the rest are still counted. The lock is taken only for those
            // few.
            if (outcome.mismatchCount.fetch_add(1) < MismatchesShown) {
                const std::lock_guard lock(outcome.mutex);
                outcome.mismatches.push_back("case " + std::to_string(chunk * ChunkSize + i) +
                                             ": " +
                                             DescribeMismatch(c.op, c.a, c.b, expected, got));
            }
        }
    }
    for (int op = 0; op < OperationCount; ++op) outcome.perOperation[op] += counts[op];
}

TEST(SoftExtendedAgainstX87, EveryOperationBitForBit) {
    ASSERT_TRUE(X87ControlWordIsTheProgramsOne());
    const uint64_t seed = FromEnvironment(
        "CROWN_DIFF_SEED", std::random_device{}() * 0x100000001ull ^ std::random_device{}());
    const uint64_t operations = FromEnvironment("CROWN_DIFF_OPS", DefaultOperations);
    std::printf("replay: CROWN_DIFF_SEED=0x%llx CROWN_DIFF_OPS=%llu\n",
                static_cast<unsigned long long>(seed), static_cast<unsigned long long>(operations));

    const auto start = std::chrono::steady_clock::now();
    Outcome outcome;
    std::atomic<uint64_t> nextChunk{0};
    // hardware_concurrency may return 0 when the number is unknown; at least one worker must run.
    const unsigned threadCount = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < threadCount; ++t) {
        // std::thread copies its arguments, and neither atomics nor a mutex can be copied, hence
        // std::ref.
        threads.emplace_back(RunChunks, seed, operations, std::ref(nextChunk), std::ref(outcome));
    }
    // The workers hold references to nextChunk and outcome, so they must end before the results
    // are read and the locals destroyed.
    for (std::thread& thread : threads) thread.join();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    std::printf("%llu cases on %u threads in %.1f s:", static_cast<unsigned long long>(operations),
                threadCount, elapsed.count());
    for (int op = 0; op < OperationCount; ++op) {
        std::printf(" %s %llu", std::string(OperationName(static_cast<Operation>(op))).c_str(),
                    static_cast<unsigned long long>(outcome.perOperation[op].load()));
    }
    std::printf("\n");
    EXPECT_FALSE(outcome.controlWordWrong) << "a worker thread runs another x87 control word";
    EXPECT_EQ(outcome.mismatchCount.load(), 0u)
        << "first mismatches:\n"
        << [&] {
               // The macro evaluates this text only on failure. The vector is read without the
               // lock because the workers have been joined.
               std::string all;
               for (const std::string& line : outcome.mismatches) all += line + "\n";
               return all;
           }();
}

}  // namespace
