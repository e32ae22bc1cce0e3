// Build-time tool: reads a gzip-compressed PSF1 font with 8-pixel-wide, 8-row glyphs and writes
// a C++ source defining the 256 glyphs of code page 437 as platform::DefaultFontGlyphs. When the
// font has a Unicode table, each character takes the glyph the table gives its code point, and a
// character the font lacks takes its replacement glyph (U+FFFD); a font without a table is taken
// to be in code page 437 order already.
#include <zlib.h>

#include <cstdio>
#include <map>
#include <vector>

#include "platform/code_page_437.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: crown_fontgen FONT.psf.gz OUTPUT.cpp\n");
        return 2;
    }
    gzFile in = gzopen(argv[1], "rb");
    if (in == nullptr) {
        std::fprintf(stderr, "crown_fontgen: cannot open %s\n", argv[1]);
        return 1;
    }
    std::vector<unsigned char> data;
    unsigned char chunk[4096];
    int n;
    while ((n = gzread(in, chunk, sizeof chunk)) > 0) data.insert(data.end(), chunk, chunk + n);
    gzclose(in);
    // PSF1: magic 36 04, mode byte, bytes per glyph (the height for 8-wide glyphs).
    if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04) {
        std::fprintf(stderr, "crown_fontgen: %s is not a PSF1 font\n", argv[1]);
        return 1;
    }
    const unsigned mode = data[2];
    const unsigned height = data[3];
    const unsigned glyphs = (mode & 0x01) != 0 ? 512 : 256;
    if (height != 8 || data.size() < 4 + glyphs * height) {
        std::fprintf(stderr, "crown_fontgen: %s has no 256 glyphs of 8 x 8\n", argv[1]);
        return 1;
    }
    // The Unicode table: for each glyph, 16-bit code points up to FFFFh (FFFEh starts a
    // sequence, which is skipped).
    std::map<unsigned, unsigned> glyphOf;
    if ((mode & 0x02) != 0) {
        size_t at = 4 + glyphs * height;
        bool inSequence = false;
        for (unsigned glyph = 0; glyph < glyphs && at + 1 < data.size(); at += 2) {
            const unsigned code = data[at] | data[at + 1] << 8;
            if (code == 0xFFFF) {
                ++glyph;
                inSequence = false;
            } else if (code == 0xFFFE) {
                inSequence = true;
            } else if (!inSequence) {
                glyphOf.emplace(code, glyph);
            }
        }
    }
    auto glyphFor = [&](unsigned character) {
        const unsigned code =
            platform::CodePage437[character] == 0 ? 0x20 : platform::CodePage437[character];
        if (glyphOf.empty()) return character;
        auto found = glyphOf.find(code);
        if (found == glyphOf.end()) found = glyphOf.find(0xFFFD);
        return found != glyphOf.end() ? found->second : character;
    };
    FILE* out = std::fopen(argv[2], "w");
    if (out == nullptr) {
        std::fprintf(stderr, "crown_fontgen: cannot write %s\n", argv[2]);
        return 1;
    }
    std::fprintf(out, "// Generated from %s; do not edit.\n#include \"platform/font.h\"\n\n",
                 argv[1]);
    std::fprintf(out, "namespace platform {\n\nconst uint8_t DefaultFontGlyphs[256][8] = {\n");
    for (unsigned glyph = 0; glyph < 256; ++glyph) {
        std::fprintf(out, "    {");
        for (unsigned row = 0; row < 8; ++row) {
            std::fprintf(out, "0x%02X%s", data[4 + glyphFor(glyph) * height + row],
                         row < 7 ? ", " : "");
        }
        std::fprintf(out, "},\n");
    }
    std::fprintf(out, "};\n\n}  // namespace platform\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
