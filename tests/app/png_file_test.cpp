// Screens as PNG pictures, at the screen's own size and at 4:3, read back as they were written.
#include "app/headless/png_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/run_fixture.h"

namespace {

namespace fs = std::filesystem;

// A file that can't be opened gives an empty string, which then fails to decode.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

bool Decode(const std::string& bytes, Screen& screen, std::string& error, PictureScale scale) {
    return DecodePng(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), screen,
                     error, scale);
}

TEST(PngFile, EachScaleReadsBackAsTheScreenAndOnlyAtItsOwnScale) {
    const fs::path dir = FreshTestFolder("crown-png");
    fs::create_directories(dir);
    auto screen = std::make_unique<Screen>();
    // Neighbours differ by 7, and each row starts 193 further on than the one above, modulo 256
    // (320 * 7 + 1 = 2241). No two of the 200 rows are alike, so a swapped or shifted row shows.
    for (int i = 0; i < 320 * 200; ++i) screen->pixels[i] = static_cast<uint8_t>(i * 7 + i / 320);
    for (int i = 0; i < 256; ++i) {
        // Each part stays within 0 to 63, and all 256 entries differ: entry 70 is 6, 17, 57.
        screen->palette[i] = {static_cast<uint8_t>(i % 64), static_cast<uint8_t>(i / 4),
                              static_cast<uint8_t>(63 - i % 64)};
    }
    const struct {
        PictureScale scale;
        const char* name;
    } cases[] = {{ScreenScale, "screen.png"}, {MonitorScale, "monitor.png"}, {{2, 3}, "2x3.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        ASSERT_TRUE(WritePng((dir / c.name).string(), *screen, error, c.scale)) << error;
        const std::string bytes = ReadBytes(dir / c.name);
        // A new screen for each case, so pixels left from the case before can't pass for decoded
        // ones.
        auto back = std::make_unique<Screen>();
        ASSERT_TRUE(Decode(bytes, *back, error, c.scale)) << error;
        EXPECT_EQ(std::memcmp(back->pixels, screen->pixels, sizeof screen->pixels), 0);
        EXPECT_EQ(std::memcmp(back->palette, screen->palette, sizeof screen->palette), 0);
        // The size in the header: width then height, big-endian, after the signature.
        const auto word = [&](size_t at) {
            // The casts come before the shifts because a plain char may be signed: 640 is stored
            // as 00 00 02 80, and an 0x80 widened as negative would set all the higher bits.
            return static_cast<unsigned char>(bytes[at]) << 24 |
                   static_cast<unsigned char>(bytes[at + 1]) << 16 |
                   static_cast<unsigned char>(bytes[at + 2]) << 8 |
                   static_cast<unsigned char>(bytes[at + 3]);
        };
        EXPECT_EQ(word(16), 320 * c.scale.width);
        EXPECT_EQ(word(20), 200 * c.scale.height);
        // Picks a scale that differs from the one written; 2 by 3 gets ScreenScale.
        const PictureScale other = c.scale.width == 1 ? MonitorScale : ScreenScale;
        EXPECT_FALSE(Decode(bytes, *back, error, other));
    }
    fs::remove_all(dir);
}

}  // namespace
