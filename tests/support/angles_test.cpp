/*
 * Checks tables of sines and cosines by whole degree, the rotations that read them, and the fit of
 * a plane through three points. The table fixture fills its tables before each test, and the
 * rotation fixture inherits it, so the same rotation tests run once for each axis function with
 * tables ready. Results that depend on where a value is rounded to single are compared by bit
 * pattern, against literals or against a recomputation in double. The plane tests need no tables
 * and compare plain values.
 */
#include "support/angles.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// Comparing bits is stricter than comparing floats: 0.0 and -0.0 are equal as floats but differ
// here, and a difference in the last place is not forgiven.
uint32_t Bits(Single value) {
    return std::bit_cast<uint32_t>(value);
}

class AngleTablesTest : public ::testing::Test {
  protected:
    void SetUp() override { BuildAngleTables(tables); }
    AngleTables tables{};
};

TEST_F(AngleTablesTest, TellingEntriesAreExactSingles) {
    struct Entry {
        int k;
        Single cosine;
        Single sine;
    };
    // The index is the angle in degrees. The single step is slightly short of a true degree, so 90
    // steps stop 1.2e-8 before the quarter turn and the cosine there is that small remainder, not
    // 0. The shortfall grows with the angle: about 2.4e-8 at 180 and 4.9e-8 at 360.
    const Entry entries[] = {
        {0, 1.0f, 0.0f},
        {1, 0.99984771f, 0.0174524058f},
        {30, 0.866025388f, 0.5f},
        {45, 0.707106769f, 0.707106769f},
        {90, 1.21679644e-8f, 1.0f},
        {180, -1.0f, 2.43359288e-8f},
        {270, -3.6503895e-8f, -1.0f},
        {360, 1.0f, -4.86718577e-8f},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.k);
        EXPECT_EQ(Bits(tables.cosTable[e.k]), Bits(e.cosine));
        EXPECT_EQ(Bits(tables.sinTable[e.k]), Bits(e.sine));
    }
}

TEST_F(AngleTablesTest, StepIsTheSingleDegreeNotTheExactOne) {
    // The step is pi/180 rounded to single (bit pattern 3C8EFA35); double evaluation of the same
    // angles gives the same singles, while the exact degree changes entries at 237 indices.
    const double step = std::bit_cast<float>(uint32_t{0x3C8EFA35});
    const double exactDegree = std::numbers::pi / 180;
    int changed = 0;
    for (int k = 0; k < AngleTableSize; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Bits(tables.cosTable[k]), Bits(static_cast<float>(std::cos(k * step))));
        EXPECT_EQ(Bits(tables.sinTable[k]), Bits(static_cast<float>(std::sin(k * step))));
        // An index counts once even when both its sine and its cosine differ.
        const bool differs =
            Bits(tables.cosTable[k]) != Bits(static_cast<float>(std::cos(k * exactDegree))) ||
            Bits(tables.sinTable[k]) != Bits(static_cast<float>(std::sin(k * exactDegree)));
        changed += differs ? 1 : 0;
    }
    EXPECT_EQ(changed, 237);
}

TEST(TableIndexTest, ReducesAnglesOutsideTheTables) {
    struct Case {
        int16_t angle;
        int index;
    };
    // 360 keeps its own entry, while 720 reduces to 0. At the ends of the 16-bit range, 32767 - 91
    // * 360 = 7, and -32768 + 91 * 360 = -8, which becomes 352.
    const Case cases[] = {{0, 0},    {13, 13},  {360, 360},  {361, 1},   {720, 0},
                          {-1, 359}, {-360, 0}, {-361, 359}, {32767, 7}, {-32768, 352}};
    for (const Case& c : cases) {
        EXPECT_EQ(TableIndex(c.angle), c.index) << c.angle;
    }
}

using RotateFunction = void (*)(const AngleTables&, Single&, Single&, Single, Single, int16_t);

class RotationTest : public AngleTablesTest,
                     public ::testing::WithParamInterface<RotateFunction> {};

// With the centre at 0 the pair (1, 0) turns into (cos, sin), so the table entries for 90 must
// come through unchanged, including the tiny cosine.
TEST_P(RotationTest, QuarterTurnOfTheUnitPair) {
    Single u = 1, v = 0;
    GetParam()(tables, u, v, 0, 0, 90);
    EXPECT_EQ(Bits(u), Bits(1.21679644e-8f));
    EXPECT_EQ(Bits(v), Bits(1.0f));
}

// Subtracting the centre from itself leaves zeros, which no angle can move, so adding the centre
// back must restore it exactly. The products may yield -0.0, as u does at 180; for the centre (0,
// 0), adding +0.0 turns that back into +0.0, which the bit comparison requires.
TEST_P(RotationTest, CentreTurnedAboutItselfStaysBitForBit) {
    const Single centres[][2] = {{55.7398681640625f, 502.92120361328125f},
                                 {-50.0f, 502.92120361328125f},
                                 {0.1f, -499.9f},
                                 {-1.0e-30f, 3.0e7f},
                                 {0.0f, 0.0f}};
    for (const auto& centre : centres) {
        for (int angle = 0; angle <= 360; ++angle) {
            Single u = centre[0], v = centre[1];
            GetParam()(tables, u, v, centre[0], centre[1], static_cast<int16_t>(angle));
            ASSERT_EQ(Bits(u), Bits(centre[0])) << angle;
            ASSERT_EQ(Bits(v), Bits(centre[1])) << angle;
        }
    }
}

TEST_P(RotationTest, TurnByZeroStoresTheCentredValue) {
    // -499.9 centred is stored as -499.8999938964844, so 0.1 does not come back.
    Single u = 0.1f, v = 7.0f;
    GetParam()(tables, u, v, 500.0f, 0.0f, 0);
    EXPECT_EQ(u, 0.100006103515625f);
    EXPECT_EQ(v, 7.0f);
}

TEST_P(RotationTest, AngleOutsideTheTablesTurnsLikeItsReduction) {
    Single u1 = 3.5f, v1 = -2.25f, u2 = 3.5f, v2 = -2.25f;
    GetParam()(tables, u1, v1, 1.0f, 2.0f, 370);
    GetParam()(tables, u2, v2, 1.0f, 2.0f, 10);
    EXPECT_EQ(Bits(u1), Bits(u2));
    EXPECT_EQ(Bits(v1), Bits(v2));
    // Both pairs go on from their turned values, so this compares a second turn; -350 reduces to
    // 10 as well.
    GetParam()(tables, u1, v1, 1.0f, 2.0f, -350);
    GetParam()(tables, u2, v2, 1.0f, 2.0f, 10);
    EXPECT_EQ(Bits(u1), Bits(u2));
    EXPECT_EQ(Bits(v1), Bits(v2));
}

TEST_P(RotationTest, EachCoordinateIsStoredThreeTimes) {
    // The same seven steps with double intermediates: the products of singles are exact in
    // double too, so only the points of storing can make a difference.
    auto reference = [&](Single& u, Single& v, Single cu, Single cv, int angle) {
        const double c = tables.cosTable[angle], s = tables.sinTable[angle];
        u = static_cast<float>(double(u) - cu);
        v = static_cast<float>(double(v) - cv);
        // The new v needs the u from before the turn, and the next line overwrites it.
        const Single u0 = u;
        u = static_cast<float>(u0 * c - v * s);
        v = static_cast<float>(u0 * s + v * c);
        u = static_cast<float>(double(u) + cu);
        v = static_cast<float>(double(v) + cv);
    };
    uint32_t seed = 12345;
    auto next = [&] {
        // The unsigned product wraps modulo 2^32, so the sequence is the same on each run. The
        // upper 24 bits fit a single exactly; dividing by 2^24 and scaling gives values from -500
        // to just under 500.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f * 1000.0f - 500.0f;
    };
    for (int i = 0; i < 2000; ++i) {
        // 2000 rounds over 361 angles use each table index at least five times.
        const int16_t angle = static_cast<int16_t>(i % 361);
        Single u = next(), v = next();
        const Single cu = next(), cv = next();
        Single ru = u, rv = v;
        GetParam()(tables, u, v, cu, cv, angle);
        reference(ru, rv, cu, cv, angle);
        ASSERT_EQ(Bits(u), Bits(ru)) << i;
        ASSERT_EQ(Bits(v), Bits(rv)) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(AllAxes, RotationTest,
                         ::testing::Values(&RotateAboutX, &RotateAboutY, &RotateAboutZ));

// The plane has the form x + P*y + Q*z + D = 0. The points lie on the axes at 6, 3 and 2, so x/6 +
// y/3 + z/2 = 1, and multiplying by 6 gives x + 2y + 3z - 6 = 0. Starting at -1 shows that the
// outputs are written.
TEST(PlaneFromPointsTest, PlaneThroughTheAxisPoints) {
    Single P = -1, Q = -1, D = -1;
    EXPECT_TRUE(PlaneFromPoints(6, 0, 0, 0, 3, 0, 0, 0, 2, P, Q, D));
    EXPECT_EQ(P, 2.0f);
    EXPECT_EQ(Q, 3.0f);
    EXPECT_EQ(D, -6.0f);
}

TEST(PlaneFromPointsTest, GeneralPlaneContainsItsPoints) {
    const Single pts[3][3] = {
        {55.74f, -50.0f, 502.92f}, {41.3f, -12.5f, 530.1f}, {60.8f, -20.0f, 476.39f}};
    Single P, Q, D;
    ASSERT_TRUE(PlaneFromPoints(pts[0][0], pts[0][1], pts[0][2], pts[1][0], pts[1][1], pts[1][2],
                                pts[2][0], pts[2][1], pts[2][2], P, Q, D));
    for (const auto& p : pts) {
        // The sum is taken in double, so what remains comes from the rounding of the stored
        // coefficients; with coordinates near 500 it is not exactly zero, hence the tolerance.
        const double residual = p[0] + double(P) * p[1] + double(Q) * p[2] + D;
        EXPECT_NEAR(residual, 0.0, 1e-3);
    }
}

TEST(PlaneFromPointsTest, NoPlaneOfTheFormGivesZeros) {
    struct Case {
        const char* what;
        Single p[9];
    };
    // The form fixes the coefficient of x at 1. The third case lies in y + z = 1, which has no x
    // term and so cannot be scaled to it, and collinear or equal points do not determine a single
    // plane.
    const Case cases[] = {
        {"first two points at one height", {1, 2, 3, 4, 2, 6, 7, 8, 9}},
        {"three collinear points", {0, 0, 0, 1, 1, 1, 2, 2, 2}},
        {"plane parallel to the x axis", {0, 1, 0, 0, 0, 1, 5, 0.5f, 0.5f}},
        {"three equal points", {4, 4, 4, 4, 4, 4, 4, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The outputs start at 9 so that the zeros checked below must have been stored by the
        // failing call.
        Single P = 9, Q = 9, D = 9;
        EXPECT_FALSE(PlaneFromPoints(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], c.p[6], c.p[7],
                                     c.p[8], P, Q, D));
        EXPECT_EQ(P, 0.0f);
        EXPECT_EQ(Q, 0.0f);
        EXPECT_EQ(D, 0.0f);
    }
}

}  // namespace
