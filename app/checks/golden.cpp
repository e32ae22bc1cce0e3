/*
 * Gives access to the reference screens built into the program as PNG files and compares screens
 * with them. GoldenScreen decodes one picture per call; GoldenHash and KeptGoldenScreen each run
 * it over the whole set at their first call and answer from a table afterwards. The tables are
 * indexed by wait number, which starts at 1, so slot 0 stays empty.
 */
#include "app/checks/golden.h"

#include <string>

#include "app/checks/embedded_file.h"

// In order of the waits: the picture for wait 1 is at index 0.
extern const EmbeddedFile GoldenScreenFiles[];
extern const int GoldenScreenFiles_count;

#include <array>
#include <cstring>
#include <memory>

uint64_t GoldenHash(int wait) {
    // Hashed once, from the built-in pictures; 0 for a wait without one.
    static const std::array<uint64_t, GoldenScreenCount + 1> hashes = [] {
        std::array<uint64_t, GoldenScreenCount + 1> result{};
        auto screen = std::make_unique<Screen>();
        for (int w = 1; w <= GoldenScreenCount; ++w) {
            if (GoldenScreen(w, *screen)) result[w] = ScreenHash(*screen);
        }
        return result;
    }();
    return wait >= 1 && wait <= GoldenScreenCount ? hashes[wait] : 0;
}

// False means either that there is no file for this wait or that its picture could not be decoded;
// the decoder's error text is dropped.
bool GoldenScreen(int wait, Screen& screen) {
    if (wait < 1 || wait > GoldenScreenFiles_count) return false;
    const EmbeddedFile& file = GoldenScreenFiles[wait - 1];
    std::string error;
    return DecodePng(file.data, file.size, screen, error);
}

// The pointer stays valid until the program exits, and callers share the one screen behind it. A
// picture that does not decode leaves its slot null.
const Screen* KeptGoldenScreen(int wait) {
    static const std::array<std::unique_ptr<Screen>, GoldenScreenCount + 1> screens = [] {
        std::array<std::unique_ptr<Screen>, GoldenScreenCount + 1> result;
        for (int w = 1; w <= GoldenScreenCount; ++w) {
            auto screen = std::make_unique<Screen>();
            if (GoldenScreen(w, *screen)) result[w] = std::move(screen);
        }
        return result;
    }();
    return wait >= 1 && wait <= GoldenScreenCount ? screens[wait].get() : nullptr;
}

// memcmp would also compare padding bytes, whose values are not defined, hence the assertion that
// palette entries have none.
bool SameScreen(const Screen& a, const Screen& b) {
    static_assert(sizeof(platform::DacEntry) == 3, "palette entries without padding");
    return std::memcmp(a.pixels, b.pixels, sizeof a.pixels) == 0 &&
           std::memcmp(a.palette, b.palette, sizeof a.palette) == 0;
}

// Pixels come before the palette, so a palette difference is named only when the visible pixels
// agree. The offset is split by the screen width: at a width of 320, offset 643 is pixel (3, 2).
std::string FirstDifference(const Screen& actual, const Screen& expected) {
    for (int offset = 0; offset < platform::VisibleBytes; ++offset) {
        if (actual.pixels[offset] != expected.pixels[offset]) {
            return "pixel (" + std::to_string(offset % platform::ScreenWidth) + ", " +
                   std::to_string(offset / platform::ScreenWidth) + ") is " +
                   std::to_string(actual.pixels[offset]) + ", expected " +
                   std::to_string(expected.pixels[offset]);
        }
    }
    for (int i = 0; i < 256; ++i) {
        const platform::DacEntry& a = actual.palette[i];
        const platform::DacEntry& e = expected.palette[i];
        if (a.red != e.red || a.green != e.green || a.blue != e.blue) {
            return "palette entry " + std::to_string(i) + " differs";
        }
    }
    return {};
}
