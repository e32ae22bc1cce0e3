#include "renderer/projection.h"

#include <gtest/gtest.h>

#include "fixtures.h"
#include "platform/graphics_inline.h"

namespace {

struct ProjectionCase {
    const char* what;
    Single x, y, z;
    int16_t sx, sy;
};

TEST(ProjectVertexTest, DividesTwoRoundedIntegers) {
    const ProjectionCase cases[] = {
        {"vertex 1: 12263 div 153", 55.7398681640625f, -50, 502.92120361328125f, 80, 0},
        {"truncated toward zero", -55.7398681640625f, -50, 502.92120361328125f, -80, 0},
        {"depth 152.5 rounds to 152: 15202 div 152", 69.1f, -50, 502.5f, 100, 0},
        {"depth 153.5 rounds to 154: 15350 div 154", 69.7727273f, -50, 503.5f, 99, 0},
        {"rounded numerator: 1540 div 154", 7, -50, 504.4f, 10, 0},
        {"rounded depth: 1536 div 154", 6.98f, -50, 503.6f, 9, 0},
        {"y like x: both 8800 div 150", 40, -10, 500, 58, 58},
        {"y below the eye", 0, -60, 500, 0, -14},
        {"behind the eye, mirrored", 10, -40, 300, -44, -44},
        {"quotient kept to 16 bits: 220000000 div 1", 1.0e6f, -50, 351, -4352, 0},
        {"integer indefinite div -1 wraps to 0", 1.0e30f, -50, 349, 0, 0},
        {"rounded depth 0: the centre", 55, 70, 350.3f, 0, 0},
        {"depth -0.5 rounds to 0", 55, 70, 349.5f, 0, 0},
        {"depth 0.5 rounds to 0", 55, 70, 350.5f, 0, 0},
    };
    const auto scene = fixtures::EmptyScene();
    for (const ProjectionCase& c : cases) {
        int16_t sx = 1234, sy = 1234;
        ProjectVertex(*scene, c.x, c.y, c.z, sx, sy);
        EXPECT_EQ(sx, c.sx) << c.what;
        EXPECT_EQ(sy, c.sy) << c.what;
    }
}

TEST(ProjectVerticesTest, EveryVertexFromFirstToLast) {
    auto scene = fixtures::EmptyScene();
    const struct {
        int vertex;
        Single x, y, z;
        int16_t sx, sy;
    } cases[] = {
        {1, 55.7398681640625f, -50, 502.92120361328125f, 80, 0},    // 12263 div 153
        {2, -55.7398681640625f, -50, 502.92120361328125f, -80, 0},  // toward zero
        {3, 7, -50, 504.4f, 10, 0},                                 // 1540 div 154
        {122, 6.98f, -50, 503.6f, 9, 0},                            // 1536 div 154
        {244, 0, 100, 570, 0, 150},  // 33000 div 220: the last vertex is projected too
    };
    for (const auto& c : cases) {
        scene->vertexX[c.vertex] = c.x;
        scene->vertexY[c.vertex] = c.y;
        scene->vertexZ[c.vertex] = c.z;
    }
    ProjectVertices(*scene);
    for (const auto& c : cases) {
        EXPECT_EQ(scene->screenX[c.vertex], c.sx) << c.vertex;
        EXPECT_EQ(scene->screenY[c.vertex], c.sy) << c.vertex;
    }
    // A vertex left at the origin lies 350 units behind the eye and projects mirrored through
    // the centre: 50 * 220 div -350 is -31.
    EXPECT_EQ(scene->screenX[100], 0);
    EXPECT_EQ(scene->screenY[100], -31);
    EXPECT_EQ(scene->screenX[0], 0);  // element 0 is not a vertex
    EXPECT_EQ(scene->screenY[0], 0);
}

class WireFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::SetColor(*machine, 5);
        // Face 1: the triangle (-100, -50), (-60, -50), (-60, -10), pivot first. Its closing
        // slot points elsewhere, to show that the outline closes on slot 1 without reading it.
        const int16_t triangle[][2] = {{-100, -50}, {-60, -50}, {-60, -10}};
        fixtures::SetOutline(*scene, 1, 1, triangle);
        scene->faces[1].vertices[4] = 10;
        scene->screenX[10] = 100;
        scene->screenY[10] = 80;
        // Face 2: a square in the lower half; the other faces have no corners.
        const int16_t square[][2] = {{0, 20}, {30, 20}, {30, 50}, {0, 50}};
        fixtures::SetOutline(*scene, 2, 4, square);
        DrawWireFrame(*machine, *scene);
    }
    std::unique_ptr<platform::Machine> machine = fixtures::OpenMachine();
    std::unique_ptr<Scene> scene = fixtures::EmptyScene();
};

TEST_F(WireFrameTest, OutlinesInTheCurrentColourThenTheMarkerIn63) {
    using fixtures::PixelAt;
    // Triangle (60, 50), (100, 50), (100, 90), closed by the diagonal back to its first corner.
    EXPECT_EQ(PixelAt(*machine, 80, 50), 5);
    EXPECT_EQ(PixelAt(*machine, 100, 70), 5);
    EXPECT_EQ(PixelAt(*machine, 80, 70), 5);
    // Square (160, 120) .. (190, 150), all four sides.
    EXPECT_EQ(PixelAt(*machine, 175, 120), 5);
    EXPECT_EQ(PixelAt(*machine, 190, 135), 5);
    EXPECT_EQ(PixelAt(*machine, 175, 150), 5);
    EXPECT_EQ(PixelAt(*machine, 160, 135), 5);
    // Nothing toward the decoy corner (260, 180).
    EXPECT_EQ(PixelAt(*machine, 180, 135), 0);
    EXPECT_EQ(PixelAt(*machine, 260, 180), 0);
    // The marker: the outline of the 3 x 3 square around the pivot's pixel (60, 50), drawn
    // last and in colour 63; its centre keeps the outline's colour.
    for (int x = 59; x <= 61; ++x) {
        for (int y = 49; y <= 51; ++y) {
            const uint8_t expected = (x == 60 && y == 50) ? 5 : 63;
            EXPECT_EQ(PixelAt(*machine, x, y), expected) << x << "," << y;
        }
    }
    EXPECT_EQ(platform::GetColor(*machine), 63);
}

TEST(WireFrameCrownTest, MarkerAroundVertex1AtTheSamePlace) {
    auto machine = fixtures::OpenMachine();
    const auto scene = fixtures::CrownScene();
    ProjectVertices(*scene);
    DrawWireFrame(*machine, *scene);
    // Vertex 1 projects to (80, 0); the outlines through it light the centre in the kernel's
    // starting colour (255), the marker around it is 63.
    for (int x = 239; x <= 241; ++x) {
        for (int y = 99; y <= 101; ++y) {
            const int expected = (x == 240 && y == 100) ? 255 : 63;
            EXPECT_EQ(fixtures::PixelAt(*machine, x, y), expected) << x << "," << y;
        }
    }
    EXPECT_EQ(fixtures::PixelAt(*machine, 238, 98), 0);
}

}  // namespace
