/*
 * Draws speed-up against thread count as an SVG chart and stores it in a file. ScalingSvg builds
 * the complete text in memory, mapping figures to chart positions with two small functions, and
 * WriteScalingPlot puts it in place through a temporary file. SVG paints in document order, so the
 * grid goes in before the lines and dots that must lie on top of it.
 */
#include "app/checks/scaling_plot.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

constexpr double Width = 560, Height = 400;
// The margins, which hold the caption and the labels; they leave 472 by 296 units for the plot
// itself.
constexpr double Left = 64, Right = 24, Top = 48, Bottom = 56;

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Makes text fit to stand between tags. Quotes are left as they are, so the result does not suit
// an attribute value.
std::string Escaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '&') {
            escaped += "&amp;";
        } else if (c == '<') {
            escaped += "&lt;";
        } else if (c == '>') {
            escaped += "&gt;";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace

std::string ScalingSvg(const std::vector<ScalingFigure>& figures, const std::string& caption) {
    // Both axes run from 0 to the most threads, so the ideal line is the diagonal.
    int most = 1;
    // Both maxima start at 1, which keeps the divisions below defined even for an empty list of
    // figures.
    double fastest = 1;
    for (const ScalingFigure& f : figures) {
        most = std::max(most, f.threads);
        fastest = std::max(fastest, f.speedup);
    }
    // A speed-up above the thread count raises the top of the vertical axis, so its point stays
    // inside the plot.
    const double top = std::max<double>(most, fastest);
    // With 8 as the most threads, 4 threads land at 64 + 4 / 8 * 472 = 300.
    const auto x = [&](double threads) { return Left + threads / most * (Width - Left - Right); };
    // SVG counts y downwards, so the height is taken off the bottom edge: with a top of 8, a
    // speed-up of 6 lands at 344 - 6 / 8 * 296 = 122.
    const auto y = [&](double speedup) {
        return Height - Bottom - speedup / top * (Height - Top - Bottom);
    };
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(Width) +
                      "\" height=\"" + Number(Height) + "\" viewBox=\"0 0 " + Number(Width) + " " +
                      Number(Height) + "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += "<text x=\"" + Number(Width / 2) +
           "\" y=\"24\" text-anchor=\"middle\" font-size=\"14\">" + Escaped(caption) + "</text>\n";
    // The axes, a tick and a grid line at every count timed.
    svg += "<path d=\"M" + Number(x(0)) + " " + Number(y(0)) + "H" + Number(x(most)) + "M" +
           Number(x(0)) + " " + Number(y(0)) + "V" + Number(y(top)) +
           "\" stroke=\"black\" fill=\"none\"/>\n";
    for (const ScalingFigure& f : figures) {
        svg += "<path d=\"M" + Number(x(f.threads)) + " " + Number(y(0)) + "V" + Number(y(top)) +
               "\" stroke=\"#ddd\"/>\n";
        svg += "<text x=\"" + Number(x(f.threads)) + "\" y=\"" + Number(y(0) + 18) +
               "\" text-anchor=\"middle\">" + std::to_string(f.threads) + "</text>\n";
    }
    // Thins out the labels on a tall axis: a top of 8 gives steps of 1, a top of 32 steps of 4.
    // The lower bound of 1 keeps the loop moving when the top is below 8.
    const int step = std::max(1, static_cast<int>(top) / 8);
    for (int s = 0; s <= static_cast<int>(top); s += step) {
        svg += "<text x=\"" + Number(x(0) - 8) + "\" y=\"" + Number(y(s) + 4) +
               "\" text-anchor=\"end\">" + std::to_string(s) + "</text>\n";
    }
    svg += "<text x=\"" + Number((x(0) + x(most)) / 2) + "\" y=\"" + Number(Height - 12) +
           "\" text-anchor=\"middle\">threads</text>\n";
    svg += "<text transform=\"translate(16 " + Number((y(0) + y(top)) / 2) +
           ") rotate(-90)\" text-anchor=\"middle\">times one thread</text>\n";
    // The ideal line, then the figures.
    svg += "<path class=\"ideal\" d=\"M" + Number(x(1)) + " " + Number(y(1)) + "L" +
           Number(x(most)) + " " + Number(y(most)) +
           "\" stroke=\"#888\" stroke-dasharray=\"6 4\" fill=\"none\"/>\n";
    std::string points;
    for (const ScalingFigure& f : figures) {
        if (!points.empty()) points += ' ';
        points += Number(x(f.threads));
        points += ',';
        points += Number(y(f.speedup));
    }
    svg += "<polyline class=\"measured\" points=\"" + points +
           "\" stroke=\"#1f5fbf\" stroke-width=\"2\" fill=\"none\"/>\n";
    // The title inside a circle is what viewers show as a tooltip.
    for (const ScalingFigure& f : figures) {
        svg += "<circle cx=\"" + Number(x(f.threads)) + "\" cy=\"" + Number(y(f.speedup)) +
               "\" r=\"3.5\" fill=\"#1f5fbf\"><title>" + std::to_string(f.threads) +
               " threads: " + Number(f.speedup) + "x</title></circle>\n";
    }
    svg += "</svg>\n";
    return svg;
}

// Writes next to the target and renames at the end, so a failed write leaves an existing chart as
// it was. On failure it returns false with the reason in error.
bool WriteScalingPlot(const std::string& path, const std::vector<ScalingFigure>& figures,
                      const std::string& caption, std::string& error) {
    const std::string svg = ScalingSvg(figures, caption);
    const std::string temporary = path + ".part";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write " + temporary + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(svg.data(), 1, svg.size(), file) == svg.size();
    // Read at once, because fclose may change errno.
    const char* failure = ok ? nullptr : std::strerror(errno);
    // Buffered bytes may reach the disk only at fclose, so a full disk can show up here first. The
    // file is closed in either case, and an earlier write error keeps its own message.
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        failure = std::strerror(errno);
    }
    std::error_code code;
    if (ok) {
        std::filesystem::rename(temporary, path, code);
        if (!code) return true;
        failure = "cannot rename";
    }
    // Clears away the temporary file after a failed write or rename; whether that works does not
    // change the result.
    std::filesystem::remove(temporary, code);
    error = "cannot write " + path + ": " + (failure != nullptr ? failure : "unknown error");
    return false;
}
