/*
 * Checks how a face's outline on the screen becomes the columns it covers in one row. Vertices
 * whose height lies strictly between those of their neighbours are flagged first. The builder then
 * uses the flags and the edges to list the crossings of a row, sorting puts the list in order, and
 * the inside test reads it in pairs. Flags depend on the projected corners, so they must be marked
 * again after an outline changes and before a row is built. The builder lists crossings in outline
 * order, so a list may need sorting before it is read.
 */
#include "renderer/spans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "fixtures.h"

namespace {

using Points = std::vector<std::pair<int16_t, int16_t>>;

TEST(IsStrictlyBetweenTest, OnlyStrictlyInsideInEitherOrder) {
    struct Case {
        int16_t a, b, c;
        bool between;
    };
    // The last case spans almost the whole 16-bit range, where a test based on 16-bit differences
    // would overflow.
    const Case cases[] = {
        {5, 3, 7, true},  {5, 7, 3, true},  {5, 5, 7, false}, {5, 3, 3, false},
        {3, 3, 3, false}, {7, 3, 7, false}, {8, 3, 7, false}, {-32767, -32768, 32767, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsStrictlyBetween(c.a, c.b, c.c), c.between) << c.a << " " << c.b << " " << c.c;
    }
}

class SpanTest : public ::testing::Test {
  protected:
    // Face f becomes the outline through the points, its corners numbered from `first`.
    void Outline(int f, int first, const Points& points) {
        Face& face = scene->faces[f];
        // Clearing the face first removes slots left by a longer outline. The screen positions
        // belong to the vertex number, so outlines used together need separate ranges of `first`.
        face = Face{};
        face.vertexCount = static_cast<uint8_t>(points.size());
        for (size_t k = 1; k <= points.size(); ++k) {
            const int v = first + static_cast<int>(k) - 1;
            face.vertices[k] = static_cast<uint8_t>(v);
            scene->screenX[v] = points[k - 1].first;
            scene->screenY[v] = points[k - 1].second;
        }
        // The closing slot lets the last edge be read like the others, from slot k to slot k + 1.
        face.vertices[points.size() + 1] = face.vertices[1];
    }
    std::vector<int16_t> Crossings(int f) const {
        const SpanList& list = spans->spanLists[f];
        return {list.crossings + 1, list.crossings + 1 + list.crossingCount};
    }
    std::vector<uint8_t> Flags(int f) const {
        const int n = scene->faces[f].vertexCount;
        return {monotone->flags[f] + 1, monotone->flags[f] + 1 + n};
    }
    // Replaces the list of face f and returns it unsorted, in the order in which the outline meets
    // the row.
    std::vector<int16_t> Build(int16_t y, int f = 1) {
        BuildSpanList(*spans, *monotone, *scene, y, f);
        return Crossings(f);
    }
    // The columns of -200..200 that face f covers on the row last built for it.
    std::vector<int> Covered(int f = 1) const {
        std::vector<int> columns;
        for (int x = -200; x <= 200; ++x) {
            if (InsideSpan(*spans, static_cast<int16_t>(x), f)) columns.push_back(x);
        }
        return columns;
    }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> columns;
        for (int x = from; x <= to; ++x) columns.push_back(x);
        return columns;
    }
    // Nothing here checks the length, so a list must hold no more than SpanCapacity numbers.
    void SetList(const std::vector<int16_t>& crossings, int f = 1) {
        SpanList& list = spans->spanLists[f];
        list.crossingCount = static_cast<int16_t>(crossings.size());
        for (size_t k = 0; k < crossings.size(); ++k) list.crossings[k + 1] = crossings[k];
    }

    std::unique_ptr<Scene> scene = fixtures::EmptyScene();
    std::unique_ptr<MonotoneFlags> monotone = std::make_unique<MonotoneFlags>();
    std::unique_ptr<SpanTables> spans = std::make_unique<SpanTables>();
};

const Points Diamond = {{0, -10}, {-10, 0}, {0, 10}, {10, 0}};
const Points Square = {{0, -10}, {0, 10}, {20, 10}, {20, -10}};
const Points TwoEdgesOnARow = {{0, 0}, {5, 0}, {9, 0}, {9, 8}, {0, 8}};

TEST_F(SpanTest, MonotoneFlagsFollowTheOutlineAroundItsClosingSlot) {
    std::memset(monotone.get(), 1, sizeof(MonotoneFlags));  // last frame's flags are cleared
    Outline(1, 1, Diamond);
    Outline(2, 5, Square);
    // The heights are 0, 5, 10, -5. Slot 1 has 0 between -5 and 5, and slot 2 has 5 between 0 and
    // 10; slots 3 and 4 are the lowest and highest points on the screen and get no flag.
    Outline(3, 9, {{0, 0}, {10, 5}, {0, 10}, {-10, -5}});  // slot 1 lies between slots 4 and 2
    Outline(4, 13, TwoEdgesOnARow);
    MarkMonotoneVertices(*monotone, *scene);
    EXPECT_EQ(Flags(1), (std::vector<uint8_t>{0, 1, 0, 1}));
    EXPECT_EQ(Flags(2), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(Flags(3), (std::vector<uint8_t>{1, 1, 0, 0}));
    EXPECT_EQ(Flags(4), (std::vector<uint8_t>{0, 0, 0, 0, 0}));
    for (int f = 1; f <= FaceCount; ++f) {
        EXPECT_EQ(monotone->flags[f][0], 0);
        for (int slot = scene->faces[f].vertexCount + 1; slot <= MaxFaceVertices; ++slot) {
            ASSERT_EQ(monotone->flags[f][slot], 0) << f << " " << slot;
        }
    }
}

TEST_F(SpanTest, DiamondRows) {
    Outline(1, 1, Diamond);
    MarkMonotoneVertices(*monotone, *scene);
    // Row 0 passes through the corners in slots 2 and 4, and no edge has its ends strictly on
    // either side of it. Both crossings come from the flagged corners, each counted once although
    // two edges meet there.
    EXPECT_EQ(Build(0), (std::vector<int16_t>{-10, 10}));
    EXPECT_EQ(Covered(), Range(-11, 8));
    EXPECT_EQ(Build(-5), (std::vector<int16_t>{-5, 5}));
    EXPECT_EQ(Covered(), Range(-6, 3));
    // The tips at rows -10 and 10 are turning points without a flag, so they add nothing.
    EXPECT_TRUE(Build(-10).empty());
    EXPECT_TRUE(Build(10).empty());
    EXPECT_TRUE(Build(11).empty());
}

TEST_F(SpanTest, SquareRows) {
    Outline(1, 1, Square);
    MarkMonotoneVertices(*monotone, *scene);
    for (int16_t y = -9; y <= 9; ++y) {
        EXPECT_EQ(Build(y), (std::vector<int16_t>{0, 20})) << y;
        EXPECT_EQ(Covered(), Range(-1, 18)) << y;
    }
    // An edge lying in the row adds the x of its first vertex, here 20 from slot 4. A single
    // crossing has no partner and covers no column.
    EXPECT_EQ(Build(-10), (std::vector<int16_t>{20}));  // the edge from slot 4 to slot 1
    EXPECT_TRUE(Covered().empty());
    EXPECT_EQ(Build(10), (std::vector<int16_t>{0}));  // the edge from slot 2 to slot 3
    EXPECT_TRUE(Covered().empty());
}

TEST_F(SpanTest, TwoEdgesOnOneRow) {
    Outline(1, 1, TwoEdgesOnARow);
    MarkMonotoneVertices(*monotone, *scene);
    // Slots 1 and 2 each start an edge lying in row 0, giving 0 and 5. Slot 3, at x = 9, starts
    // the edge that leaves the row and adds nothing.
    EXPECT_EQ(Build(0), (std::vector<int16_t>{0, 5}));
    EXPECT_EQ(Covered(), Range(-1, 3));
    // The right side comes before the left in this outline, so the list starts out of order;
    // sorting turns it into a pair that covers columns.
    EXPECT_EQ(Build(4), (std::vector<int16_t>{9, 0}));
    SortSpanList(*spans, 1);
    EXPECT_EQ(Crossings(1), (std::vector<int16_t>{0, 9}));
    EXPECT_EQ(Covered(), Range(-1, 7));
    EXPECT_EQ(Build(8), (std::vector<int16_t>{9}));
    EXPECT_TRUE(Covered().empty());
}

TEST_F(SpanTest, InterpolationTruncatesTowardTheFirstVertex) {
    struct Case {
        Points outline;
        int16_t y;
        std::vector<int16_t> crossings;
    };
    // Two corners make an outline that runs along one edge and back, so each case shows both
    // directions. They can differ by a column, because the quotient is cut toward zero and added
    // to the x of whichever end comes first. In the last case the x difference 32768 wraps to
    // -32768, its product with 32767 is again -32768, and the height difference 65535 becomes -1.
    // The quotient wraps to -32768, and -32768 + -32768 wraps to 0.
    const Case cases[] = {
        // 3 + (7 * -7) div -12 = 7 (7.08); back: 10 + (-5 * 7) div 12 = 8.
        {{{3, -7}, {10, 5}}, 0, {7, 8}},
        // 10 + (7 * 7) div -12 = 6 (5.92, not 5).
        {{{10, -7}, {3, 5}}, 0, {6, 5}},
        // The product drops its high bits: (300 * -400) is 11072 in 16 bits, and
        // 11072 div -400 = -27; back: -40000 is 25536, 25536 div 400 = 63.
        {{{0, -200}, {400, 200}}, 100, {-27, 463}},
        // -32768 div -1 and the sums wrap like everything else.
        {{{-32768, 32767}, {0, -32768}}, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        Outline(1, 1, c.outline);
        MarkMonotoneVertices(*monotone, *scene);
        EXPECT_EQ(Build(c.y), c.crossings) << c.outline[0].first << "," << c.outline[0].second;
    }
}

TEST_F(SpanTest, CrossingsBeyondTheCapacityAreDropped) {
    // A zigzag of 30 corners crosses row 0 on all 30 edges, at 1, 3, 5, ...
    Points zigzag;
    for (int k = 0; k < 30; ++k) {
        zigzag.push_back({static_cast<int16_t>(2 * k), static_cast<int16_t>(k % 2 == 0 ? -1 : 1)});
    }
    Outline(1, 1, zigzag);
    // The neighbouring list holds known values, so a write past the end of the first list would
    // show.
    SetList({99, 98, 97}, 2);
    MarkMonotoneVertices(*monotone, *scene);
    std::vector<int16_t> first20;
    // Edge k runs from x = 2k to 2k + 2 and crosses row 0 halfway, at 2k + 1. The twenty that are
    // kept are the first in outline order, 1 to 39.
    for (int k = 0; k < SpanCapacity; ++k) first20.push_back(static_cast<int16_t>(2 * k + 1));
    EXPECT_EQ(Build(0), first20);
    EXPECT_EQ(Crossings(2), (std::vector<int16_t>{99, 98, 97}));  // the next list is untouched
}

TEST_F(SpanTest, BubbleSortAscending) {
    // Covers equal values, an empty list, a single number, a full list in reverse order, which
    // needs the most exchanges, and both ends of the 16-bit range.
    const std::vector<std::vector<int16_t>> lists = {
        {7, -3, 7, 2},
        {},
        {4},
        {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
        {-32768, 32767, 0, -1}};
    for (const auto& list : lists) {
        SetList(list);
        SortSpanList(*spans, 1);
        auto sorted = list;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(Crossings(1), sorted);
    }
}

TEST_F(SpanTest, InsidePairsOfCrossings) {
    struct Case {
        std::vector<int16_t> crossings;
        int16_t x;
        bool inside;
    };
    // A pair a, b covers a - 1 to b - 2: 10 and 20 give 9 to 18, 10 and 11 give column 9 alone,
    // and two equal crossings give nothing. Columns between two pairs are outside, and a third
    // crossing without a partner opens no span to its right.
    const Case cases[] = {
        {{10, 20}, 8, false},
        {{10, 20}, 9, true},
        {{10, 20}, 18, true},
        {{10, 20}, 19, false},
        {{10, 20, 30, 40}, 25, false},
        {{10, 20, 30, 40}, 30, true},
        {{10, 20, 30, 40}, 38, true},
        {{10, 20, 30, 40}, 39, false},
        {{10, 20, 30}, 19, false},
        {{10, 20, 30}, 28, false},
        {{10, 20, 30}, 29, false},
        {{10, 20, 30}, 100, false},
        {{10, 10}, 9, false},
        {{10, 11}, 8, false},
        {{10, 11}, 9, true},
        {{10, 11}, 10, false},
        {{}, 0, false},
    };
    for (const Case& c : cases) {
        SetList(c.crossings);
        EXPECT_EQ(InsideSpan(*spans, c.x, 1), c.inside)
            << "x " << c.x << " list of " << c.crossings.size();
    }
    SetList({10, 10});
    EXPECT_TRUE(Covered().empty());
}

TEST_F(SpanTest, RowSpansForEveryFaceSorted) {
    Outline(1, 1, Diamond);
    Outline(2, 5, Square);
    Outline(3, 9, TwoEdgesOnARow);
    SetList({5, 6}, 124);  // a face without corners gets an empty list
    MarkMonotoneVertices(*monotone, *scene);
    BuildRowSpans(*spans, *monotone, *scene, 4);
    // In row 4 the lower left edge gives -10 + (10 * -4) div -10 = -6, and the lower right one 0 +
    // (10 * 6) div 10 = 6.
    EXPECT_EQ(Crossings(1), (std::vector<int16_t>{-6, 6}));
    EXPECT_EQ(Crossings(2), (std::vector<int16_t>{0, 20}));
    // The builder finds 9 before 0 for this outline, so the order here shows that the row's lists
    // are sorted as well as built.
    EXPECT_EQ(Crossings(3), (std::vector<int16_t>{0, 9}));
    EXPECT_TRUE(Crossings(124).empty());
}

}  // namespace
