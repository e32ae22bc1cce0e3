#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One thread count's figures in a scaling report: its run times over the rounds, and the median
// of the rounds' own ratios of one thread's time to its own.
struct ScalingFigure {
    int threads = 1;
    int64_t medianNs = 0;  // the median of the rounds' medians
    int64_t minNs = 0;     // the fastest run of all
    double stddevNs = 0;   // the sample standard deviation of the rounds' medians
    double speedup = 1;    // times one thread
};

// A chart of speed-up against threads, with the ideal line, as an SVG document.
std::string ScalingSvg(const std::vector<ScalingFigure>& figures, const std::string& caption);

// Writes the chart to `path` whole or not at all; false with `error` set when it cannot.
bool WriteScalingPlot(const std::string& path, const std::vector<ScalingFigure>& figures,
                      const std::string& caption, std::string& error);
