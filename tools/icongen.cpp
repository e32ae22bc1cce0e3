// Build-time tool: makes crown's icon from one of its own screens. It takes the crown out of a
// reference screen (a fixed rectangle around it, 224 x 178 pixels, which shows at a square on a
// 4:3 monitor), with the black background made transparent, scales it to each size asked for by
// averaging the screen pixels under each icon pixel, and lays it on a dark rounded square, the
// monitor's black, with a green rim and the crown outlined in the wire frame's green: the crown's
// shades are dark, and on their own they vanish on a dark panel, the black on a light one.
// Writes each size as an RGBA PNG. With --source it also writes a C++ source holding one size as
// the window's icon, `WindowIcon`.
//   crown_icongen SCREEN.png OUTPUT-DIR SIZE... [--source OUTPUT.cpp SIZE]
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int CropLeft = 44;
constexpr int CropTop = 20;
constexpr int CropWidth = 224;
constexpr int CropHeight = 178;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

bool Read(const char* path, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) return false;
    image.format = PNG_FORMAT_RGBA;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) != 0;
}

// The ground: the monitor's black, a little green, and its rim.
constexpr unsigned char Ground[3] = {6, 18, 6};
constexpr unsigned char Rim[3] = {0, 150, 0};
// The wire frame's colour, the program's 63.
constexpr unsigned char Outline[3] = {0, 255, 0};
// The crown's shades brightened by this, so that they read on the dark ground.
constexpr double Brighten = 1.7;

// The crop scaled to size x size: each icon pixel is the area-weighted mean of the screen
// pixels it covers, black ones counted as transparent (the colours weighted by their opacity).
Picture Scale(const Picture& screen, int size) {
    Picture icon;
    icon.width = icon.height = size;
    icon.rgba.resize(static_cast<size_t>(size) * size * 4);
    const double sx = static_cast<double>(CropWidth) / size;
    const double sy = static_cast<double>(CropHeight) / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double sum[4] = {0, 0, 0, 0}, weight = 0;
            const double x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
            for (int v = static_cast<int>(y0); v < y1 && v < CropHeight; ++v) {
                const double wy = std::min<double>(v + 1, y1) - std::max<double>(v, y0);
                for (int u = static_cast<int>(x0); u < x1 && u < CropWidth; ++u) {
                    const double w = wy * (std::min<double>(u + 1, x1) - std::max<double>(u, x0));
                    const unsigned char* p =
                        &screen.rgba[((CropTop + v) * screen.width + CropLeft + u) * 4];
                    const double alpha = p[0] == 0 && p[1] == 0 && p[2] == 0 ? 0 : 1;
                    for (int c = 0; c < 3; ++c) sum[c] += w * alpha * p[c];
                    sum[3] += w * alpha;
                    weight += w;
                }
            }
            unsigned char* out = &icon.rgba[(y * size + x) * 4];
            for (int c = 0; c < 3; ++c) {
                out[c] = sum[3] > 0 ? static_cast<unsigned char>(sum[c] / sum[3] + 0.5) : 0;
            }
            out[3] = static_cast<unsigned char>(255 * sum[3] / weight + 0.5);
        }
    }
    return icon;
}

// How much of pixel (x, y) lies inside a square of `size` with corners rounded by `radius`
// and `inset` pixels in from each side, sampled 4 x 4.
double RoundedSquare(int x, int y, double size, double radius, double inset) {
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
            const double px = x + (sx + 0.5) / 4 - inset, py = y + (sy + 0.5) / 4 - inset;
            const double side = size - 2 * inset, r = std::max(0.0, radius - inset);
            if (px < 0 || py < 0 || px > side || py > side) continue;
            const double cx = std::clamp(px, r, side - r), cy = std::clamp(py, r, side - r);
            inside += (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
        }
    }
    return inside / 16.0;
}

void Over(unsigned char* pixel, const unsigned char* colour, double alpha) {
    for (int c = 0; c < 3; ++c) {
        pixel[c] = static_cast<unsigned char>(colour[c] * alpha + pixel[c] * (1 - alpha) + 0.5);
    }
}

// The icon of `size`: the ground, and the crown on it, outlined.
Picture Compose(const Picture& screen, int size) {
    Picture icon;
    icon.width = icon.height = size;
    icon.rgba.assign(static_cast<size_t>(size) * size * 4, 0);
    const double radius = size / 6.0;
    const double rim = std::max(1.0, size / 32.0);
    const int margin = std::max(1, size / 8);
    const Picture crown = Scale(screen, size - 2 * margin);
    auto crownAlpha = [&](int x, int y) {
        x -= margin;
        y -= margin;
        if (x < 0 || y < 0 || x >= crown.width || y >= crown.height) return 0.0;
        return crown.rgba[(y * crown.width + x) * 4 + 3] / 255.0;
    };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            unsigned char* out = &icon.rgba[(y * size + x) * 4];
            const double outer = RoundedSquare(x, y, size, radius, 0);
            const double inner = RoundedSquare(x, y, size, radius, rim);
            out[0] = Rim[0];
            out[1] = Rim[1];
            out[2] = Rim[2];
            Over(out, Ground, outer > 0 ? inner / outer : 0);
            out[3] = static_cast<unsigned char>(255 * outer + 0.5);
            // The outline: where the crown is not, next to where it is.
            const double here = crownAlpha(x, y);
            double near = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) near = std::max(near, crownAlpha(x + dx, y + dy));
            }
            Over(out, Outline, std::max(0.0, near - here));
            if (here > 0) {
                const unsigned char* p = &crown.rgba[((y - margin) * crown.width + x - margin) * 4];
                unsigned char shade[3];
                for (int c = 0; c < 3; ++c) {
                    shade[c] = static_cast<unsigned char>(std::min(255.0, p[c] * Brighten + 0.5));
                }
                Over(out, shade, here);
            }
        }
    }
    return icon;
}

bool Write(const std::string& path, const Picture& icon) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(icon.width);
    image.height = static_cast<png_uint_32>(icon.height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, icon.rgba.data(), 0, nullptr) != 0;
}

bool WriteSource(const std::string& path, const Picture& icon) {
    FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr) return false;
    std::fprintf(out,
                 "// Generated by crown_icongen; do not edit.\n"
                 "#include \"app/window/window_icon.h\"\n\n"
                 "extern const int WindowIconSize = %d;\n"
                 "extern const unsigned char WindowIcon[] = {",
                 icon.width);
    for (size_t i = 0; i < icon.rgba.size(); ++i) {
        std::fprintf(out, "%s%s%d", i > 0 ? "," : "", i % 24 == 0 ? "\n" : "", icon.rgba[i]);
    }
    std::fprintf(out, "};\n");
    return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: crown_icongen SCREEN.png OUTPUT-DIR SIZE... "
                     "[--source OUTPUT.cpp SIZE]\n");
        return 2;
    }
    Picture screen;
    if (!Read(argv[1], screen) || screen.width < CropLeft + CropWidth ||
        screen.height < CropTop + CropHeight) {
        std::fprintf(stderr, "crown_icongen: cannot read the screen %s\n", argv[1]);
        return 1;
    }
    const std::string dir = argv[2];
    for (int i = 3; i < argc; ++i) {
        if (std::string(argv[i]) == "--source") {
            if (i + 2 >= argc) return 2;
            if (!WriteSource(argv[i + 1], Compose(screen, std::atoi(argv[i + 2])))) {
                std::fprintf(stderr, "crown_icongen: cannot write %s\n", argv[i + 1]);
                return 1;
            }
            i += 2;
            continue;
        }
        const int size = std::atoi(argv[i]);
        const std::string path = dir + "/crown-" + std::to_string(size) + ".png";
        if (size < 1 || !Write(path, Compose(screen, size))) {
            std::fprintf(stderr, "crown_icongen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
