/*
 * Checks the fixed figures of a scene and the crown mesh built into it. The mesh is a ring of 122
 * positions, each a vertical pair of vertices sharing x and z, with a radius that follows a sine
 * wave. Side faces join neighbouring pairs, and two caps run through the odd and the even
 * vertices. Faces refer to vertices by number, so the tests check the positions first and then the
 * order in which the faces list them.
 */
#include "renderer/scene.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fixtures.h"

namespace {

using fixtures::Bits;

TEST(SceneConstantsTest, EyeLightAndScale) {
    const auto scene = fixtures::EmptyScene();
    EXPECT_EQ(scene->cameraX, 0.0f);
    EXPECT_EQ(scene->cameraY, -50.0f);
    EXPECT_EQ(scene->cameraZ, 350.0f);
    EXPECT_EQ(scene->focalLength, 220.0f);
    // These are the bits of 1 / 220 rounded to the nearest single.
    EXPECT_EQ(Bits(scene->inverseFocal), Bits(0.0045454544f));
    EXPECT_EQ(scene->lightX, scene->cameraX);
    EXPECT_EQ(scene->lightY, scene->cameraY);
    EXPECT_EQ(scene->lightZ, scene->cameraZ);
    EXPECT_EQ(scene->lightPower, 200000.0f);
}

// Distance of ring position i from the upright axis at x = 0, z = 500, taken from the odd vertex
// of its pair. Working in double keeps the measurement from adding a rounding error of its own.
double RingRadius(const Scene& scene, int i) {
    return std::hypot(double(scene.vertexX[2 * i - 1]), double(scene.vertexZ[2 * i - 1]) - 500.0);
}

TEST(BuildMeshTest, FirstAndLastVertices) {
    const auto scene = fixtures::CrownScene();
    // Position 1 stands at 3 degrees with radius 50 + 20 sin(36 / 122) = 55.816, so x = 55.816 cos
    // 3° = 55.740 and z = 500 + 55.816 sin 3° = 502.921.
    EXPECT_EQ(Bits(scene->vertexX[1]), Bits(55.7398681640625f));
    EXPECT_EQ(scene->vertexY[1], -50.0f);
    EXPECT_EQ(Bits(scene->vertexZ[1]), Bits(502.92120361328125f));
    EXPECT_NEAR(scene->vertexX[3], 60.795, 5e-4);
    EXPECT_NEAR(scene->vertexZ[3], 506.390, 5e-4);
    // Vertex 243 belongs to position 122, at 360 degrees, where z is back at 500 and x equals the
    // radius.
    EXPECT_NEAR(scene->vertexX[243], 30.164, 5e-4);
    EXPECT_NEAR(scene->vertexZ[243], 500.000, 5e-4);
    EXPECT_NEAR(RingRadius(*scene, 1), 55.816, 5e-4);
    EXPECT_NEAR(RingRadius(*scene, 122), 30.164, 5e-4);
}

TEST(BuildMeshTest, RingsAreVerticalPairsOnTheWave) {
    const auto scene = fixtures::CrownScene();
    int smallest = 1, largest = 1;
    for (int i = 1; i <= SideFaceCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Bits(scene->vertexX[2 * i - 1]), Bits(scene->vertexX[2 * i]));
        EXPECT_EQ(Bits(scene->vertexZ[2 * i - 1]), Bits(scene->vertexZ[2 * i]));
        EXPECT_EQ(scene->vertexY[2 * i - 1], -50.0f);
        EXPECT_EQ(scene->vertexY[2 * i], -10.0f);
        EXPECT_NEAR(RingRadius(*scene, i), 50 + 20 * std::sin(36.0 * i / 122), 1e-4);
        if (RingRadius(*scene, i) < RingRadius(*scene, smallest)) smallest = i;
        if (RingRadius(*scene, i) > RingRadius(*scene, largest)) largest = i;
    }
    // The wave covers 36 radians, so it has several crests and troughs. Position 16, at 4.721,
    // falls closest to a trough (4.712), and position 48, at 14.164, closest to a crest (14.137).
    EXPECT_EQ(smallest, 16);
    EXPECT_NEAR(RingRadius(*scene, 16), 30.0008, 2e-4);
    EXPECT_EQ(largest, 48);
    EXPECT_NEAR(RingRadius(*scene, 48), 69.9928, 2e-4);
}

TEST(BuildMeshTest, RingAnglesStepByWholeDegrees) {
    // Steps of 3 degrees, except six steps of 2 after these ring positions.
    const auto scene = fixtures::CrownScene();
    int expected = 3;
    for (int i = 1; i <= SideFaceCount; ++i) {
        const double degrees = std::atan2(double(scene->vertexZ[2 * i - 1]) - 500.0,
                                          double(scene->vertexX[2 * i - 1])) *
                               180.0 / M_PI;
        // The last remainder makes 360 equal to 0. Position 122 needs this, since rounding may put
        // its angle just below or just above zero.
        EXPECT_EQ(std::lround(std::fmod(degrees + 360.0, 360.0)) % 360, expected % 360) << i;
        const bool shortStep = i == 10 || i == 30 || i == 50 || i == 71 || i == 91 || i == 111;
        expected += shortStep ? 2 : 3;
    }
    // The 116 steps of 3 and six of 2 add up to 360, so the step from position 122 back to
    // position 1 is 3 degrees as well.
    EXPECT_EQ(expected, 363);
}

TEST(BuildMeshTest, SideFacesAndTheClosingFace) {
    const auto scene = fixtures::CrownScene();
    for (int i = 1; i <= SideFaceCount; ++i) {
        SCOPED_TRACE(i);
        const Face& face = scene->faces[i];
        const int next = i < SideFaceCount ? i + 1 : 1;  // face 122 closes the band
        EXPECT_EQ(face.vertexCount, 4);
        // Face 122 lists 243, 244, 2, 1 and then 243 again in the closing slot.
        EXPECT_EQ(face.vertices[1], 2 * i - 1);
        EXPECT_EQ(face.vertices[2], 2 * i);
        EXPECT_EQ(face.vertices[3], 2 * next);
        EXPECT_EQ(face.vertices[4], 2 * next - 1);
        EXPECT_EQ(face.vertices[5], 2 * i - 1);
        for (int slot = 6; slot <= MaxFaceVertices; ++slot) ASSERT_EQ(face.vertices[slot], 0);
    }
}

TEST(BuildMeshTest, CapsRunAroundTheRingInOppositeDirections) {
    const auto scene = fixtures::CrownScene();
    const Face& top = scene->faces[123];
    const Face& bottom = scene->faces[124];
    EXPECT_EQ(top.vertexCount, 122);
    EXPECT_EQ(bottom.vertexCount, 122);
    for (int k = 1; k <= 122; ++k) {
        EXPECT_EQ(top.vertices[k], 2 * k - 1) << k;
        // The even vertices run backwards: 244, 242 and so on down to 2.
        EXPECT_EQ(bottom.vertices[k], 2 * (123 - k)) << k;
    }
    EXPECT_EQ(top.vertices[123], 1);
    EXPECT_EQ(bottom.vertices[123], 244);
    EXPECT_EQ(top.vertices[124], 0);
    EXPECT_EQ(bottom.vertices[124], 0);
    EXPECT_EQ(top.vertices[0], 0);
}
}  // namespace
