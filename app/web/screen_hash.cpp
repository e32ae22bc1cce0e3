/*
 * Folds a screen into one 64-bit number; the order of the bytes matters, so pixels must stay ahead
 * of the palette.
 */
#include "app/web/screen_hash.h"

uint64_t HashOfScreen(const Screen& screen) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    auto mix = [&hash](uint8_t byte) {
        hash ^= byte;
        hash *= 0x100000001b3ULL;
    };
    for (const uint8_t pixel : screen.pixels) mix(pixel);
    for (const platform::DacEntry& entry : screen.palette) {
        mix(entry.red);
        mix(entry.green);
        mix(entry.blue);
    }
    return hash;
}
