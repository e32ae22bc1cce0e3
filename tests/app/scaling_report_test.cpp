// The scaling report: which thread counts it times, and its chart, which draws each count's
// speed-up where the axes put it and is written whole or not at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
}

struct Point {
    double x, y;
};

// The numbers that follow each `key` in the chart, in order (std::regex draws warnings from
// this compiler under the address sanitizer).
std::vector<double> NumbersAfter(const std::string& svg, const std::string& key) {
    std::vector<double> numbers;
    for (size_t at = svg.find(key); at != std::string::npos; at = svg.find(key, at + 1)) {
        numbers.push_back(std::strtod(svg.c_str() + at + key.size(), nullptr));
    }
    return numbers;
}

// The chart's measured points, in order, and the ideal line's two ends.
std::vector<Point> Circles(const std::string& svg) {
    const std::vector<double> xs = NumbersAfter(svg, "<circle cx=\"");
    const std::vector<double> ys = NumbersAfter(svg, "\" cy=\"");
    std::vector<Point> points;
    for (size_t i = 0; i < xs.size() && i < ys.size(); ++i) points.push_back({xs[i], ys[i]});
    return points;
}

std::vector<Point> IdealEnds(const std::string& svg) {
    const std::string key = "class=\"ideal\" d=\"M";
    const size_t at = svg.find(key);
    if (at == std::string::npos) return {};
    char* end = nullptr;
    const double x0 = std::strtod(svg.c_str() + at + key.size(), &end);
    const double y0 = std::strtod(end, &end);
    if (*end != 'L') return {};
    const double x1 = std::strtod(end + 1, &end);
    const double y1 = std::strtod(end, &end);
    return {{x0, y0}, {x1, y1}};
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
