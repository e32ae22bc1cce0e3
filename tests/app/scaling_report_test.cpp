// The scaling report: which thread counts it times, and its chart, which draws each count's
// speed-up where the axes put it and is written whole or not at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/checks/bench_host.h"
#include "app/checks/scaling_plot.h"
#include "app/run_fixture.h"

namespace {

TEST(ScalingReport, CountsDoubleUpToTheUsableCoresAndEndOnThem) {
    const struct {
        int cores;
        std::vector<int> counts;
    } cases[] = {
        {1, {1}},
        {2, {1, 2}},
        {3, {1, 2, 3}},
        {8, {1, 2, 4, 8}},
        {15, {1, 2, 4, 8, 15}},
        {16, {1, 2, 4, 8, 16}},
    };
    for (const auto& c : cases) EXPECT_EQ(ScalingCounts(c.cores), c.counts) << c.cores;
    EXPECT_GE(UsableCores(), 1);
}

struct Point {
    double x, y;
};

// The chart's measured points, in order, and the ideal line's two ends.
std::vector<Point> Circles(const std::string& svg) {
    std::vector<Point> points;
    const std::regex circle("<circle cx=\"([0-9.]+)\" cy=\"([0-9.]+)\"");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), circle);
         it != std::sregex_iterator(); ++it) {
        points.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
    }
    return points;
}

std::vector<Point> IdealEnds(const std::string& svg) {
    std::smatch match;
    const std::regex ideal("class=\"ideal\" d=\"M([0-9.]+) ([0-9.]+)L([0-9.]+) ([0-9.]+)\"");
    if (!std::regex_search(svg, match, ideal)) return {};
    return {{std::stod(match[1]), std::stod(match[2])}, {std::stod(match[3]), std::stod(match[4])}};
}

TEST(ScalingReport, TheChartPutsPerfectScalingOnTheIdealLineAndFasterHigher) {
    // 1 and 8 threads scale perfectly; 4 threads at 3, below the line; 15 at 9.
    const std::vector<ScalingFigure> figures = {
        {1, 4'000'000, 3'900'000, 10'000, 1.0},
        {4, 1'333'333, 1'300'000, 10'000, 3.0},
        {8, 500'000, 490'000, 10'000, 8.0},
        {15, 444'444, 430'000, 10'000, 9.0},
    };
    const std::string svg = ScalingSvg(figures, "a <busy> machine & more");
    EXPECT_NE(svg.find("a &lt;busy&gt; machine &amp; more"), std::string::npos);
    const std::vector<Point> points = Circles(svg);
    const std::vector<Point> ideal = IdealEnds(svg);
    ASSERT_EQ(points.size(), figures.size());
    ASSERT_EQ(ideal.size(), 2u);
    // The ideal line runs from one thread's point to the most threads' at their own speed-up.
    EXPECT_NEAR(ideal[0].x, points[0].x, 0.05);
    EXPECT_NEAR(ideal[0].y, points[0].y, 0.05);
    const auto onIdeal = [&](const Point& p) {
        const double t = (p.x - ideal[0].x) / (ideal[1].x - ideal[0].x);
        return ideal[0].y + t * (ideal[1].y - ideal[0].y);
    };
    EXPECT_NEAR(points[2].y, onIdeal(points[2]), 0.1) << "8 threads at 8x lie on the line";
    EXPECT_GT(points[1].y, onIdeal(points[1]) + 1) << "4 threads at 3x lie below it";
    // More threads further right; a higher speed-up higher up (smaller y), inside the chart.
    for (size_t i = 1; i < points.size(); ++i) {
        EXPECT_GT(points[i].x, points[i - 1].x);
        EXPECT_LT(points[i].y, points[i - 1].y);
        EXPECT_GT(points[i].y, 0);
    }
}

TEST(ScalingReport, TheChartIsWrittenWholeOrNotAtAll) {
    const std::filesystem::path dir = FreshTestFolder("crown-scaling");
    std::filesystem::create_directories(dir);
    const std::vector<ScalingFigure> figures = {{1, 4'000'000, 3'900'000, 0, 1.0},
                                                {2, 2'200'000, 2'100'000, 0, 1.8}};
    std::string error;
    const std::string path = (dir / "scaling.svg").string();
    ASSERT_TRUE(WriteScalingPlot(path, figures, "caption", error)) << error;
    std::ostringstream written;
    written << std::ifstream(path).rdbuf();
    EXPECT_EQ(written.str(), ScalingSvg(figures, "caption"));
    const std::string missing = (dir / "no" / "scaling.svg").string();
    EXPECT_FALSE(WriteScalingPlot(missing, figures, "caption", error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(missing + ".part"));
    std::filesystem::remove_all(dir);
}

}  // namespace
