/*
 * Checks the path from a face's corners to a written pixel: the corners give a plane, the ray
 * through a pixel meets that plane at a depth, the squared distance from there to the light gives
 * a colour, and the row caster stores the colour of the nearest covered face. The fixtures let a
 * test fill planes and spans by hand, so a stage can be run without the ones before it. Casting a
 * row also needs a machine, whose screen receives the pixels and whose keyboard can end the run.
 */
#include "renderer/raycast.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fixtures.h"
#include "platform/keyboard.h"
#include "platform/program_exit.h"
#include "platform/scan_codes.h"

namespace {

using fixtures::Bits;

// Coefficients of x + P·y + Q·z + D = 0. The factor of x is fixed at 1, so a plane parallel to the
// x axis cannot be written this way.
struct Plane {
    Single P, Q, D;
};

class RayTest : public ::testing::Test {
  protected:
    void SetPlane(int f, Plane plane, bool usable = true) {
        planes->facePlaneP[f] = plane.P;
        planes->facePlaneQ[f] = plane.Q;
        planes->facePlaneD[f] = plane.D;
        planes->usable[f] = usable;
    }
    // Face f covers columns first..last of the row (crossings first + 1 and last + 2).
    void Cover(int f, int first, int last) {
        // A pair of crossings a, b covers the columns a - 1 to b - 2, hence the shifted ends:
        // Cover(1, -11, 8) stores -10 and 10, which is 20 columns.
        SpanList& list = spans->spanLists[f];
        list.crossingCount = 2;
        list.crossings[1] = static_cast<int16_t>(first + 1);
        list.crossings[2] = static_cast<int16_t>(last + 2);
    }

    std::unique_ptr<Scene> scene = fixtures::EmptyScene();
    std::unique_ptr<FacePlanes> planes = std::make_unique<FacePlanes>();
    std::unique_ptr<SpanTables> spans = std::make_unique<SpanTables>();
};

const Plane FacingPlane = {0, 1, -500};   // x + z - 500 = 0
const Plane BehindTheEye = {0, -1, 300};  // x - z + 300 = 0

TEST_F(RayTest, DepthWhereTheRayMeetsThePlane) {
    struct Case {
        const char* what;
        Plane plane;
        int16_t pX, pY;
        Single depth;
    };
    // In the huge case column 54 gives the denominator 54 - 0.25 * 220 = -1. The depth is then 220
    // * 1e30 - 18900, where 18900 = 350 * 54; at about 2.2e32 it still fits a single.
    const Case cases[] = {
        {"straight ahead: 110000 / 220", FacingPlane, 0, 0, 500.0f},
        {"117700 / 242", FacingPlane, 22, 0, 486.363636f},
        {"behind the eye: -66000 / -220", BehindTheEye, 0, 0, 300.0f},
        // 350 (10 + 0.5 * 20) - 220 (-500 - 50 * 0.5) over 10 + 0.5 * 20 + 220.
        {"tilted: 122500 / 240", {0.5f, 1, -500}, 10, 20, 510.416667f},
        {"huge but a single", {0, -0.25f, 1.0e30f}, 54, 0, Stored(Ext(1.0e30f) * 220 - 18900)},
    };
    for (const Case& c : cases) {
        SetPlane(1, c.plane);
        Single hitZ = 0;
        EXPECT_TRUE(FaceDepth(*scene, *planes, 1, c.pX, c.pY, hitZ)) << c.what;
        // Comparing bits demands the exact rounding to single: a depth one unit off in the last
        // place fails.
        EXPECT_EQ(Bits(hitZ), Bits(c.depth)) << c.what;
    }
}

TEST_F(RayTest, FacesThatCannotBeHit) {
    struct Case {
        const char* what;
        Plane plane;
        bool usable;
        int16_t pX, pY;
    };
    // The parallel rays make the denominator zero. In the third case it is -1 and D itself fits a
    // single, but the depth 220 * 3e38 = 6.6e40 does not, so the quotient has to be checked as
    // well as the divisor. The last plane could be hit and is refused by its flag alone.
    const Case cases[] = {
        {"ray parallel: 55 - 0.25 * 220", {0, -0.25f, -500}, true, 55, 0},
        {"ray parallel: 25 - 55 + 30", {1, -0.25f, -500}, true, 25, 30},
        {"depth beyond the singles", {0, -0.25f, 3.0e38f}, true, 54, 0},
        {"no plane through the corners", FacingPlane, false, 0, 0},
    };
    for (const Case& c : cases) {
        SetPlane(1, c.plane, c.usable);
        Single hitZ = 0;
        EXPECT_FALSE(FaceDepth(*scene, *planes, 1, c.pX, c.pY, hitZ)) << c.what;
    }
}

TEST(DistanceSquaredTest, SummedInExtended) {
    // Both sums are 9 + 16 + 144. The second has the points the other way round and one negative
    // coordinate, so the signs of the differences must drop out.
    EXPECT_EQ(DistanceSquared(3, 4, 12, 0, 0, 0), 169.0f);
    EXPECT_EQ(DistanceSquared(0, 0, 0, 3, -4, 12), 169.0f);
    // 4097^2 + 1 = 16785410 exactly; single arithmetic would give 16785408.
    EXPECT_EQ(DistanceSquared(4097, 1, 0, 0, 0, 0), 16785410.0f);
}

TEST_F(RayTest, ShadeFallsOffWithTheSquaredDistance) {
    struct Case {
        const char* what;
        Single lightPower;
        int16_t pX, pY;
        Single hitZ;
        uint8_t colour;
    };
    // The light stands at the eye, so a hit lies pX * (hitZ - 350) / 220 to its side, and likewise
    // for pY. For column 22 that is 13.64, and 13.64^2 + 136.36^2 = 18781. The quotient is rounded
    // to nearest, ties to even, and capped at 63. At depth 350 the distance is zero, and the
    // colour must still come out as the cap.
    const Case cases[] = {
        {"200000 / 22500 = 8.889", 200000, 0, 0, 500, 9},
        {"200000 / 18781.0 = 10.649", 200000, 22, 0, 486.363636f, 11},
        {"10.5 to even", 105000, 0, 0, 450, 10},
        {"11.5 to even", 115000, 0, 0, 450, 12},
        {"0.5 to even: black", 5000, 0, 0, 450, 0},
        {"just over 0.5", 5001, 0, 0, 450, 1},
        {"2000 capped at 63", 200000, 0, 0, 360, 63},
        {"at the light", 200000, 0, 0, 350, 63},
        {"behind the eye: 80 capped", 200000, 0, 0, 300, 63},
        {"off axis: 200000 / (55^2 + 55^2 + 110^2)", 200000, 110, -110, 460, 11},
        {"far away", 200000, 0, 0, 1.0e30f, 0},
    };
    for (const Case& c : cases) {
        scene->lightPower = c.lightPower;
        EXPECT_EQ(ShadeColour(*scene, c.pX, c.pY, c.hitZ), c.colour) << c.what;
    }
}

class CastTest : public RayTest {
  protected:
    // Shades end at 63, so 200 marks a pixel that the caster has not written.
    void SetUp() override { platform::FillFrameBuffer(machine->frameBuffer, 200); }
    void Cast(int16_t row) { CastRowPixels(*machine, *scene, *planes, *spans, row, pixelX); }
    // Columns and rows count from the middle of the screen: column -160 of row -100 is the top
    // left pixel.
    uint8_t At(int pX, int pY) const { return fixtures::PixelAt(*machine, pX + 160, pY + 100); }
    int Written() const { return machine->probe.point.pixel; }

    std::unique_ptr<platform::Machine> machine = fixtures::OpenMachine();
    // The caster keeps its current column here, so a test can still read where a row broke off
    // after an exception has left the call.
    int16_t pixelX = 0;
};

TEST_F(CastTest, FacingPlaneAcrossTheRow) {
    SetPlane(1, FacingPlane);
    Cover(1, -160, 159);
    Cast(0);
    EXPECT_EQ(At(0, 0), 9);
    EXPECT_EQ(At(22, 0), 11);
    // Column -22 meets the plane at 102300 / 198 = 516.67. The squared distance is about 28056,
    // and 200000 / 28056 = 7.13.
    EXPECT_EQ(At(-22, 0), 7);  // the plane turns away on the left
    EXPECT_EQ(Written(), 320);
    EXPECT_EQ(At(0, 1), 200);
    EXPECT_EQ(At(0, -1), 200);
}

TEST_F(CastTest, OnlyCoveredColumnsAreWritten) {
    SetPlane(1, FacingPlane);
    SetPlane(2, FacingPlane);
    Cover(1, -11, 8);
    spans->spanLists[2].crossingCount = 0;  // an empty list is skipped, whatever it holds
    spans->spanLists[2].crossings[1] = -200;
    Cast(-3);
    EXPECT_EQ(At(-12, -3), 200);
    EXPECT_NE(At(-11, -3), 200);
    EXPECT_NE(At(8, -3), 200);
    EXPECT_EQ(At(9, -3), 200);
    // The count catches stray writes in columns that the four checks above do not look at.
    EXPECT_EQ(Written(), 20);
}

TEST_F(CastTest, NearestDepthWinsWhateverTheFaceNumbers) {
    // At depth 480 the squared distance is 16900 (shade 11.8); at 520, 28900 (6.9).
    const Plane near = {0, 1, -480}, far = {0, 1, -520};
    for (const bool nearFirst : {true, false}) {
        SetPlane(1, nearFirst ? near : far);
        SetPlane(2, nearFirst ? far : near);
        // Face 3 is far in both orders, so a later and farther face must not replace a hit already
        // found.
        SetPlane(3, far);
        Cover(1, 0, 0);
        Cover(2, 0, 0);
        Cover(3, 0, 0);
        Cast(0);
        EXPECT_EQ(At(0, 0), 12) << nearFirst;
    }
    SetPlane(4, BehindTheEye);  // smaller depth, so it wins even behind the eye
    Cover(4, 0, 0);
    Cast(0);
    // Depth 300 is 50 from the light: 200000 / 2500 = 80, capped at 63.
    EXPECT_EQ(At(0, 0), 63);
}

TEST_F(CastTest, UnhittableFacesLeaveThePixel) {
    SetPlane(1, {0, 1, -1.0e10f});  // depth exactly 1e10 in column 0: not nearer than the start
    // This face spans the whole row with a plane that rays do meet, so the row stays empty only if
    // the usable flag is obeyed.
    SetPlane(2, FacingPlane, false);
    SetPlane(3, {0, -0.25f, -500});  // parallel to the ray of column 55
    Cover(1, 0, 0);
    Cover(2, -160, 159);
    Cover(3, 55, 55);
    platform::PressKey(machine->keyboard, platform::ScanEsc, 0);  // not tested without a write
    Cast(0);
    EXPECT_EQ(At(0, 0), 200);
    EXPECT_EQ(At(55, 0), 200);
    EXPECT_EQ(Written(), 0);
}

TEST_F(CastTest, EscPressedEndsTheRunAfterTheNextWrittenPixel) {
    SetPlane(1, FacingPlane);
    Cover(1, 10, 159);
    platform::PressKey(machine->keyboard, platform::ScanEsc, 0);
    try {
        Cast(0);
        // The exit arrives as an exception, so reaching this line means that the key was ignored.
        FAIL() << "the row went on";
    } catch (const platform::ProgramExit& exit) {
        EXPECT_EQ(exit.code, 0);
    }
    // The pixel is stored before the key is tested: column 10 has its colour, column 11 keeps the
    // fill, and pixelX has not moved on.
    EXPECT_EQ(Written(), 1);
    EXPECT_NE(At(10, 0), 200);
    EXPECT_EQ(At(11, 0), 200);
    EXPECT_EQ(pixelX, 10);
}

TEST_F(CastTest, EscReleasedDoesNotStopTheRow) {
    SetPlane(1, FacingPlane);
    Cover(1, -160, 159);
    // A release is a keyboard event for Esc too, and must not be taken for a press. Row 99 is the
    // bottom row of the screen.
    platform::ReleaseKey(machine->keyboard, platform::ScanEsc);
    Cast(99);
    EXPECT_EQ(Written(), 320);
}

TEST(PlotPixelTest, OffsetFormedIn16Bits) {
    auto machine = std::make_unique<platform::Machine>();
    struct Case {
        int16_t x, y;
        uint16_t offset;
    };
    // The offset is 320 * y + x cut to 16 bits: row 205 gives 65600 - 65536 = 64, and x = -1 wraps
    // to 65535.
    const Case cases[] = {
        {0, 0, 0}, {319, 199, 63999}, {160, 100, 32160}, {0, 205, 64}, {-1, 0, 65535}};
    // The colour changes from case to case, so a value left by another write cannot pass for this
    // one.
    uint8_t colour = 1;
    for (const Case& c : cases) {
        PlotPixel(*machine, c.x, c.y, colour);
        EXPECT_EQ(machine->frameBuffer.Get(c.offset), colour) << c.x << "," << c.y;
        ++colour;
    }
}

TEST(PrepareFacePlanesTest, PlanesOfTheFirstThreeCorners) {
    auto scene = fixtures::EmptyScene();
    const auto put = [&](int v, Single x, Single y, Single z) {
        scene->vertexX[v] = x;
        scene->vertexY[v] = y;
        scene->vertexZ[v] = z;
    };
    // Face 1 through (6, 0, 0), (0, 3, 0), (0, 0, 2): x + 2y + 3z - 6 = 0. Its fourth corner
    // lies off that plane and changes nothing.
    put(1, 6, 0, 0);
    put(2, 0, 3, 0);
    put(3, 0, 0, 2);
    put(4, 9, 9, 9);
    // Face 2 through (0, 0, 500), (10, 10, 500), (0, 20, 490), its corners listed 7, 5, 6: the
    // plane x - y - 2z + 1000 = 0 (hand-worked from the slot order, not the vertex numbers).
    put(5, 10, 10, 500);
    put(6, 0, 20, 490);
    put(7, 0, 0, 500);
    // Face 3: its first two corners at one height, so no plane of the form x + P·y + Q·z + D.
    put(8, 1, 5, 0);
    put(9, 2, 5, 1);
    put(10, 0, 7, 3);
    const uint8_t corners[][4] = {{1, 2, 3, 4}, {7, 5, 6, 7}, {8, 9, 10, 8}};
    // Slots count from 1, and the slot after the last corner repeats the first. For the two
    // triangles the fourth entry is that closing slot. For face 1 it is a real corner, so its
    // count and closing slot are set after the loop.
    for (int f = 1; f <= 3; ++f) {
        Face& face = scene->faces[f];
        face.vertexCount = 3;
        for (int k = 0; k < 4; ++k) face.vertices[k + 1] = corners[f - 1][k];
    }
    scene->faces[1].vertexCount = 4;
    scene->faces[1].vertices[5] = 1;
    auto planes = std::make_unique<FacePlanes>();
    PrepareFacePlanes(*planes, *scene);
    EXPECT_TRUE(planes->usable[1]);
    EXPECT_EQ(planes->facePlaneP[1], 2.0f);
    EXPECT_EQ(planes->facePlaneQ[1], 3.0f);
    EXPECT_EQ(planes->facePlaneD[1], -6.0f);
    EXPECT_TRUE(planes->usable[2]);
    EXPECT_EQ(planes->facePlaneP[2], -1.0f);
    EXPECT_EQ(planes->facePlaneQ[2], -2.0f);
    EXPECT_EQ(planes->facePlaneD[2], 1000.0f);
    EXPECT_FALSE(planes->usable[3]);
    // Before the first turn the crown's caps are horizontal: no plane of that form either.
    const auto crown = fixtures::CrownScene();
    // The planes object is used a second time, so the flags read below must come from the crown
    // and not from the scene before it.
    PrepareFacePlanes(*planes, *crown);
    EXPECT_FALSE(planes->usable[123]);
    EXPECT_FALSE(planes->usable[124]);
    EXPECT_TRUE(planes->usable[1]);
}

}  // namespace
