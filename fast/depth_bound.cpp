#include "fast/depth_bound.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr double NumeratorRadius = 4 * Unit;    // E_N / M_N
constexpr double DenominatorRadius = 3 * Unit;  // E_D / M_D
constexpr double LargestShare = 0x1p-20;        // a and b at most this
constexpr double Slack = 1 + 0x1p-16;
constexpr double EndRoundings = 4 * Unit;
constexpr double Smallest = 0x1p-500;
constexpr double Largest = 0x1p500;
constexpr double FiniteQuotient = 0x1p126;

// std::fmin and std::fmax as they treat a NaN (the other operand wins), kept inline: the
// library's are calls.
double Least(double a, double b) {
    return b < a || a != a ? b : a;
}
double Most(double a, double b) {
    return b > a || a != a ? b : a;
}

}  // namespace

double DepthRadius(const FaceDepthTerms& terms, double cameraZ, int x0, int x1, int y0, int y1) {
    const double widestX = Most(std::fabs(x0), std::fabs(x1));
    const double widestA = std::fabs(terms.planeP) * Most(std::fabs(y0), std::fabs(y1));
    const double magnitudeN =
        std::fabs(cameraZ) * widestX + std::fabs(cameraZ) * widestA + std::fabs(terms.offset);
    const double magnitudeD = widestX + std::fabs(terms.slope) + widestA;
    const double errorN = NumeratorRadius * magnitudeN;
    const double errorD = DenominatorRadius * magnitudeD;
    // The corners, computed exactly as the lanes compute them.
    double leastN = INFINITY, leastD = INFINITY;
    int signN = 0, signD = 0;
    for (const int y : {y0, y1}) {
        const double across = terms.planeP * y;
        const double numeratorTerm = cameraZ * across - terms.offset;
        const double denominatorTerm = terms.slope + across;
        for (const int x : {x0, x1}) {
            const double n = cameraZ * x + numeratorTerm;
            const double d = x + denominatorTerm;
            const int sn = n > 0 ? 1 : -1, sd = d > 0 ? 1 : -1;
            if ((signN != 0 && sn != signN) || (signD != 0 && sd != signD)) return -1;
            signN = sn;
            signD = sd;
            leastN = Least(leastN, std::fabs(n));
            leastD = Least(leastD, std::fabs(d));
        }
    }
    leastN -= 2 * errorN;
    leastD -= 2 * errorD;
    // Written so that a NaN anywhere refuses too.
    if (!(leastN > Smallest && leastD > Smallest && magnitudeN < Largest && magnitudeD < Largest)) {
        return -1;
    }
    const double a = errorN / leastN;
    const double b = errorD / leastD;
    if (!(a <= LargestShare && b <= LargestShare)) return -1;
    // Every lane's |N_d| is below magnitudeN·(1 + 4u) and its |Dn_d| above leastD, so its
    // quotient and both ends of its interval stay below 2^127: a finite single, which the lanes
    // need not test for.
    if (!(magnitudeN < FiniteQuotient * leastD)) return -1;
    return (a + b) * Slack + EndRoundings;
}
