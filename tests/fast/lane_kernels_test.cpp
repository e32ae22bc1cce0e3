// The filtered lanes against the program's extended arithmetic: every covered (pixel, face)
// pair and every written pixel of a whole run, stored value by stored value, and depths built to
// lie a few units of the 64th bit from a single's rounding midpoint, on every filtered vector
// path; a path this build or processor lacks is skipped, saying so.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "app/answered/answered_run.h"
#include "fast/row_renderer.h"
#include "fast/vector_path.h"
#include "platform/machine.h"
#include "renderer/driver.h"
#include "renderer/literal_caster.h"

namespace {

constexpr int Left = platform::LeftColumn;

// The tests of one filtered path's kernels.
class FilteredLanes : public testing::TestWithParam<VectorPath> {
  protected:
    void SetUp() override {
        if (!VectorPathAvailable(GetParam())) {
            GTEST_SKIP() << "the " << VectorPathName(GetParam())
                         << " lanes are not built here or this processor lacks their instructions";
        }
    }
    const LaneKernels& Kernels() const { return KernelsOf(GetParam()); }
};

bool SameBits(Single a, Single b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The program's shading of a hit, its stored values with its colour.
struct HitShade {
    Single hitX, hitY, distanceSquared, shade;
    uint8_t colour;
};
HitShade ProgramShade(const ShadeTerms& terms, int x, int y, Single depth) {
    HitShade hit;
    hit.colour = ShadeOfHit(terms, x, y, depth, hit.hitX, hit.hitY, hit.distanceSquared, hit.shade);
    return hit;
}

// The program's rows, with every depth and every shading value also computed by the lanes of
// one path and compared with the program's own.
class CheckingCaster final : public RowCaster {
  public:
    CheckingCaster(SpanTables& spans, const LaneKernels& kernels)
        : literal_(spans), spans_(spans), kernels_(kernels) {}

    void BeginFrame(const FrameTables& tables) override {
        literal_.BeginFrame(tables);
        scene_ = &tables.scene;
        planes_ = &tables.planes;
        PrepareFrameSetup(*setup_, tables.scene, tables.planes, tables.monotone);
    }
    void PrepareRow(int16_t y) override {
        literal_.PrepareRow(y);
        CheckRow(y);
    }
    void WriteRow(platform::Machine& machine, int16_t y, int16_t& pixelX) override {
        literal_.WriteRow(machine, y, pixelX);
    }
    void EndFrame(bool completed) noexcept override { literal_.EndFrame(completed); }

    int64_t pairs = 0, pixels = 0, mismatches = 0;

  private:
    void Expect(bool same, const char* what, int x, int16_t y, int f = 0) {
        if (same) return;
        if (++mismatches <= 10) {
            ADD_FAILURE() << what << " differs at pixel (" << x << ", " << y << ") face " << f;
        }
    }

    void CheckRow(int16_t y) {
        alignas(32) Single nearest[RowLanes];
        alignas(32) Single depths[RowLanes];
        std::fill(nearest, nearest + RowLanes, NoDepth);
        StartRowDepths(*setup_, y, *row_);
        for (int f = 1; f <= FaceCount; ++f) {
            const SpanList& list = spans_.spanLists[f];
            if (list.crossingCount == 0 || !planes_->usable[f]) continue;
            ForEachCoveredRun(list, [&](int first, int last) {
                row_->count = 0;
                AddDepthRun(*setup_, f, first, last, *row_);
                kernels_.depths(*row_, 0, depths);
                for (int x = first; x <= last; ++x) {
                    Single expected = INFINITY;
                    if (!FaceDepth(*scene_, *planes_, f, static_cast<int16_t>(x), y, expected)) {
                        expected = INFINITY;
                    }
                    Expect(SameBits(depths[x - Left], expected), "depth", x, y, f);
                    if (expected < nearest[x - Left]) nearest[x - Left] = expected;
                    ++pairs;
                }
            });
        }
        ShadeLine line = setup_->shade;
        line.pixelY = y;
        alignas(32) uint8_t colours[RowLanes], hit[RowLanes];
        kernels_.shade(line, Left, platform::RightColumn, nearest, colours, hit, stored_.get());
        for (int x = Left; x <= platform::RightColumn; ++x) {
            const int i = x - Left;
            const Single z = nearest[i];
            Expect((hit[i] != 0) == (z < NoDepth), "hit", x, y);
            if (!(z < NoDepth)) continue;
            const HitShade expected = ProgramShade(ShadeTermsOf(*scene_), x, y, z);
            Expect(SameBits(stored_->hitX[i], expected.hitX), "hitX", x, y);
            Expect(SameBits(stored_->hitY[i], expected.hitY), "hitY", x, y);
            Expect(SameBits(stored_->distanceSquared[i], expected.distanceSquared),
                   "distance squared", x, y);
            Expect(SameBits(stored_->shade[i], expected.shade), "shade", x, y);
            Expect(colours[i] == expected.colour, "colour", x, y);
            ++pixels;
        }
    }

    LiteralCaster literal_;
    SpanTables& spans_;
    const LaneKernels& kernels_;
    const Scene* scene_ = nullptr;
    const FacePlanes* planes_ = nullptr;
    std::unique_ptr<FrameSetup> setup_ = std::make_unique<FrameSetup>();
    std::unique_ptr<RowDepths> row_ = std::make_unique<RowDepths>();
    std::unique_ptr<StoredShades> stored_ = std::make_unique<StoredShades>();
};

TEST_P(FilteredLanes, EveryCoveredPairAndWrittenPixelOfARunStoresWhatTheProgramStores) {
    auto machine = std::make_unique<platform::Machine>();
    auto program = std::make_unique<Program>();
    CheckingCaster caster(program->spans, Kernels());
    ASSERT_EQ(RunAnswered(*machine, *program, caster), 0);
    EXPECT_EQ(caster.mismatches, 0);
    // The whole run: its 25 frames cover about 1.5 million pairs and write 677 k pixels.
    EXPECT_GT(caster.pairs, 1'000'000);
    EXPECT_GT(caster.pixels, 600'000);
}

// One face alone, plane x + P·y + Q·z + D = 0, in the program's scene constants.
struct OneFace {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    std::unique_ptr<FacePlanes> planes = std::make_unique<FacePlanes>();
    std::unique_ptr<MonotoneFlags> monotone = std::make_unique<MonotoneFlags>();
    std::unique_ptr<FrameSetup> setup = std::make_unique<FrameSetup>();
    std::unique_ptr<RowDepths> row = std::make_unique<RowDepths>();

    OneFace(Single P, Single Q, Single D) {
        SetSceneConstants(*scene);
        planes->facePlaneP[1] = P;
        planes->facePlaneQ[1] = Q;
        planes->facePlaneD[1] = D;
        planes->usable[1] = true;
        PrepareFrameSetup(*setup, *scene, *planes, *monotone);
    }
    // The depth at pixel (x, y) as the kernels find it; with `noMargin`, from a run whose radius
    // is zero, as a filter without its margin would decide it.
    Single Depth(const LaneKernels& kernels, int x, int16_t y, bool noMargin = false) {
        StartRowDepths(*setup, y, *row);
        AddDepthRun(*setup, 1, x, x, *row);
        if (noMargin && row->runs[0].radius >= 0) row->runs[0].radius = 0;
        alignas(32) Single depths[RowLanes];
        kernels.depths(*row, 0, depths);
        return depths[x - Left];
    }
};

// How far, in units of the 64th significant bit, the extended quotient lies from the nearest
// midpoint between two singles.
double UnitsFromMidpoint(Extended quotient) {
    const Single rounded = Stored(quotient);
    const Extended up = (Ext(rounded) + Ext(std::nextafter(rounded, INFINITY))) / 2;
    const Extended down = (Ext(rounded) + Ext(std::nextafter(rounded, -INFINITY))) / 2;
    const auto magnitude = [](Extended v) { return v < Extended(0) ? -v : v; };
    const Extended above = magnitude(quotient - up), below = magnitude(quotient - down);
    const Extended distance = above < below ? above : below;
    int exponent;
    std::frexp(static_cast<double>(quotient), &exponent);
    // 2^(exponent - 64): the weight of the 64th significant bit.
    const Extended unit =
        ExtendedFromBits(static_cast<uint16_t>(16383 + exponent - 64), uint64_t{1} << 63);
    return static_cast<double>(distance / unit);
}

// Depths at pixel (x, 0) that sit next to a midpoint m = 350 + 1375·r / 2^16 (r odd), with
// Q = 0 (so the denominator is x), P = x·r / 2^19 and D = -+2^-57: then N = x·m − 220·D, so the
// exact quotient is m − 220·D/x, a few units of the 64th bit from m, on the side away from m's
// even neighbour. In double the numerator rounds to x·m and the quotient to m itself, which
// rounds to the even neighbour: a filter without its margin takes the wrong single, as the same
// cases with the run's radius set to zero show.
TEST_P(FilteredLanes, DepthsBesideAMidpointAreRefusedOrRight) {
    int cases = 0, wrongWithoutMargin = 0;
    for (const int r : {1, 3, 5, 7, 101, 103, 1001, 1003, 4771, 4773, 7001, 7003}) {
        for (const int x : {3, 5, 7, 9, 11, 13, -3, -5, -7, -9, -11, -13}) {
            // m's lower neighbour is even when its 2^-16 numerator is 1 mod 4.
            const bool lowerEven = (350 * 65536 + 1375 * r) % 4 == 1;
            const int side = (lowerEven ? -1 : 1) * (x > 0 ? 1 : -1);
            const auto P = static_cast<Single>(std::ldexp(double(x) * r, -19));
            const auto D = static_cast<Single>(std::ldexp(double(side), -57));
            OneFace face(P, 0.0f, D);
            SCOPED_TRACE(testing::Message() << "r " << r << " x " << x);
            Single expected = 0;
            ASSERT_TRUE(
                FaceDepth(*face.scene, *face.planes, 1, static_cast<int16_t>(x), 0, expected));
            // The case is what it claims: the exact quotient lies beside a midpoint.
            const Extended column = x;
            const Extended numerator =
                column * Ext(face.scene->cameraZ) -
                ((Ext(P) * Ext(face.scene->cameraY) + 0) + Ext(D)) * Ext(face.scene->focalLength);
            ASSERT_LT(UnitsFromMidpoint(numerator / column), 64);
            EXPECT_TRUE(SameBits(face.Depth(Kernels(), x, 0), expected));
            wrongWithoutMargin += SameBits(face.Depth(Kernels(), x, 0, true), expected) ? 0 : 1;
            ++cases;
        }
    }
    EXPECT_EQ(cases, 144);
    EXPECT_EQ(wrongWithoutMargin, cases);
}

// Planes so far off that the depth at a pixel is beyond a single's range, or just inside it:
// the lanes give what the program gives, +infinity for no finite single, from either side.
TEST_P(FilteredLanes, DepthsAtTheEdgeOfASinglesRangeAreThePrograms) {
    const Single focal = OneFace(0, 0, 0).scene->focalLength;
    int beyond = 0;
    for (const double scale : {-4.0, -1.99, -1.0, -0.51, 0.51, 1.0, 1.99, 4.0}) {
        // With P = Q = 0 the depth at (x, y) is about -D·focal / x.
        const auto D = static_cast<Single>(std::ldexp(scale, 127) / focal);
        OneFace face(0.0f, 0.0f, D);
        for (const int x : {1, 2, 3, -1, -3, 17, 159}) {
            SCOPED_TRACE(testing::Message() << "D " << D << " x " << x);
            Single expected = 0;
            if (!FaceDepth(*face.scene, *face.planes, 1, static_cast<int16_t>(x), 7, expected)) {
                expected = INFINITY;
            }
            beyond += std::isinf(expected) ? 1 : 0;
            EXPECT_TRUE(SameBits(face.Depth(Kernels(), x, 7), expected))
                << face.Depth(Kernels(), x, 7) << " for " << expected;
        }
    }
    // Both kinds are among the cases.
    EXPECT_GE(beyond, 4);
    EXPECT_LT(beyond, 50);
}

// The colour of the shade worked out in double from the hit's depth, with no value rounded to
// single on the way.
int NaiveColour(const ShadeLine& line, int x, Single depth) {
    const double toHit = static_cast<double>(depth) - line.terms.cameraZ;
    const double dx = x * static_cast<double>(line.terms.inverseFocal) * toHit +
                      line.terms.cameraX - line.terms.lightX;
    const double dy = line.pixelY * static_cast<double>(line.terms.inverseFocal) * toHit +
                      line.terms.cameraY - line.terms.lightY;
    const double dz = static_cast<double>(depth) - line.terms.lightZ;
    const double shade = line.terms.lightPower / (dx * dx + dy * dy + dz * dz);
    return static_cast<int>(std::nearbyint(std::min(shade, 63.0)));
}

// Colours alone (no stored values wanted) where the shade lies within a few units of a single
// from a half: the light's power set so that lightPower / distance² is k + 1/2 give or take
// those units, on both sides and at the tie itself, where the program's single decides which
// way the colour rounds. Every case is the program's colour. With the scene's camera and light
// the stored hit point hardly moves the shade; with a camera far to one side of the light, the
// hit's stored x (about 1000, rounded to a single) moves the squared distance by up to twice a
// single's rounding, and the colour of the shade worked out in double without the stored
// roundings is often not the program's.
TEST_P(FilteredLanes, ColoursOfShadesBesideAHalfAreThePrograms) {
    OneFace face(0.0f, 1.0f, -500.0f);
    int cases = 0, ties = 0, moved = 0;
    const LaneKernels& kernels = Kernels();
    for (const bool aside : {false, true}) {
        for (const int16_t y : {0, 3, -41}) {
            for (const int x : {0, 7, 22, -13, 101}) {
                const Single depth = face.Depth(kernels, x, y);
                ShadeLine line = face.setup->shade;
                line.pixelY = y;
                if (aside) {
                    line.terms.cameraX = 1000.3f;
                    line.terms.lightX = -3.7f;
                }
                const Single distanceSquared =
                    ProgramShade(line.terms, x, y, depth).distanceSquared;
                for (const int k : {4, 5, 10, 11, 33, 62}) {
                    const Single power =
                        Stored((Extended(k) + Extended(0.5)) * Ext(distanceSquared));
                    Single tried = power;
                    for (int step = 0; step < 3; ++step) tried = std::nextafter(tried, 0.0f);
                    for (int step = 0; step < 7; ++step, tried = std::nextafter(tried, INFINITY)) {
                        line.terms.lightPower = tried;
                        const HitShade program = ProgramShade(line.terms, x, y, depth);
                        const uint8_t expected = program.colour;
                        ties += program.shade == Single(k) + 0.5f ? 1 : 0;
                        alignas(32) Single nearest[RowLanes];
                        std::fill(nearest, nearest + RowLanes, NoDepth);
                        nearest[x - Left] = depth;
                        alignas(32) uint8_t colours[RowLanes], hit[RowLanes];
                        kernels.shade(line, Left, platform::RightColumn, nearest, colours, hit,
                                      nullptr);
                        EXPECT_EQ(colours[x - Left], expected)
                            << "pixel (" << x << ", " << y << ") shade " << program.shade;
                        EXPECT_EQ(hit[x - Left], 0xFF);
                        moved += NaiveColour(line, x, depth) != expected ? 1 : 0;
                        ++cases;
                    }
                }
            }
        }
    }
    EXPECT_GT(cases, 0);
    // The cases reach the tie itself, where a colour from the double shade would round the
    // other way half the time, and cases whose stored values move the colour.
    EXPECT_GT(ties, 10);
    EXPECT_GT(moved, 10);
}

// The hand-worked plane x + z − 500 = 0: at pixel (0, 0) depth 500 and colour 9, at (22, 0)
// depth 117700 / 242 = 486.3636 and colour 11.
TEST_P(FilteredLanes, APlaneFacingTheEye) {
    OneFace face(0.0f, 1.0f, -500.0f);
    const LaneKernels& kernels = Kernels();
    alignas(32) Single nearest[RowLanes];
    std::fill(nearest, nearest + RowLanes, NoDepth);
    nearest[0 - Left] = face.Depth(kernels, 0, 0);
    nearest[22 - Left] = face.Depth(kernels, 22, 0);
    EXPECT_EQ(nearest[0 - Left], 500.0f);
    EXPECT_NEAR(nearest[22 - Left], 486.3636f, 1e-3f);
    alignas(32) uint8_t colours[RowLanes], hit[RowLanes];
    ShadeLine line = face.setup->shade;
    kernels.shade(line, Left, platform::RightColumn, nearest, colours, hit, nullptr);
    EXPECT_EQ(colours[0 - Left], 9);
    EXPECT_EQ(colours[22 - Left], 11);
    EXPECT_EQ(hit[0 - Left], 0xFF);
    EXPECT_EQ(hit[1 - Left], 0);
    EXPECT_EQ(colours[1 - Left], 0);
}

INSTANTIATE_TEST_SUITE_P(EveryPath, FilteredLanes,
                         testing::Values(VectorPath::Baseline, VectorPath::Avx2,
                                         VectorPath::Avx512),
                         [](const testing::TestParamInfo<VectorPath>& info) {
                             return std::string(VectorPathName(info.param));
                         });

}  // namespace
