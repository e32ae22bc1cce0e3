// The soft extended type beside the co-processor's long double: add, multiply and divide of
// singles from the program's range, many independent operations per pass.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "support/soft_extended.h"

namespace {

constexpr int Count = 4096;

// Singles of magnitude 1e-3 .. 1e10 of either sign, like the program's values.
std::vector<float> ProgramSingles(uint32_t seed) {
    std::vector<float> values(Count);
    for (float& value : values) {
        seed = seed * 1664525u + 1013904223u;
        // The top six bits, 0 to 63, reduce to an exponent of -10 to 33, stored as 117 to 166. No
        // value is therefore zero, denormal, infinite or NaN, and the divide benchmark never meets
        // a zero divisor.
        const int exponent = static_cast<int>(seed >> 26) % 44 - 10;
        // The multiplier and increment are both odd, so the seed's lowest bit, used as the sign,
        // flips at each step. Seeds 1 and 2 start out of step: a[i] and b[i] always differ in
        // sign, and each add subtracts magnitudes.
        const uint32_t bits = ((seed & 1u) << 31) | static_cast<uint32_t>(exponent + 127) << 23 |
                              (seed >> 9 & 0x7FFFFF);
        value = std::bit_cast<float>(bits);
    }
    return values;
}

template <typename Real, typename Operation>
void Binary(benchmark::State& state, Operation operation) {
    std::vector<Real> a, b, result(Count);
    // Widening to Real happens before the timed loop, so only the operation, its loads and its
    // stores are measured.
    for (const float x : ProgramSingles(1)) a.push_back(Real(x));
    for (const float x : ProgramSingles(2)) b.push_back(Real(x));
    for (auto _ : state) {
        for (int i = 0; i < Count; ++i) result[i] = operation(a[i], b[i]);
        // Together with the clobber below, this makes the compiler keep every pass's stores,
        // though nothing reads them.
        benchmark::DoNotOptimize(result.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Count);
}

template <typename Real>
void BM_Add(benchmark::State& state) {
    Binary<Real>(state, [](const Real& x, const Real& y) { return x + y; });
}
template <typename Real>
void BM_Multiply(benchmark::State& state) {
    Binary<Real>(state, [](const Real& x, const Real& y) { return x * y; });
}
template <typename Real>
void BM_Divide(benchmark::State& state) {
    Binary<Real>(state, [](const Real& x, const Real& y) { return x / y; });
}

BENCHMARK_TEMPLATE(BM_Add, long double);
BENCHMARK_TEMPLATE(BM_Add, SoftExtended);
BENCHMARK_TEMPLATE(BM_Multiply, long double);
BENCHMARK_TEMPLATE(BM_Multiply, SoftExtended);
BENCHMARK_TEMPLATE(BM_Divide, long double);
BENCHMARK_TEMPLATE(BM_Divide, SoftExtended);

}  // namespace
