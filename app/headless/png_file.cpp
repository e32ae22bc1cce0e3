/*
 * Converts a Screen to a 256-colour palette PNG and back, with each screen pixel enlarged to a
 * block given by the scale. EncodePng and DecodePng own the row buffer and the failure text, while
 * EncodeTo and DecodeFrom make the libpng calls and return there by longjmp when libpng reports an
 * error. Encoded bytes go through a callback into an OutputFile, and decoded bytes come from
 * memory. WritePng adds opening and committing the file around the encoding. A picture has to be
 * decoded with the scale it was encoded with, or its size is refused.
 */
#include "app/headless/png_file.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int Width = platform::ScreenWidth;
constexpr int Height = platform::ScreenHeight;

// libpng's own messages never reach standard error: a failure is kept for the caller's line,
// and warnings (about nothing the caller can change) go unsaid.
void KeepError(png_structp png, png_const_charp) {
    // The error pointer is the address of the caller's failure text, handed over when the png
    // struct was created. Only the first failure is recorded.
    auto* failure = static_cast<const char**>(png_get_error_ptr(png));
    if (*failure == nullptr) *failure = "the picture cannot be encoded";
    // libpng requires that an error handler does not return, so control goes back to the setjmp of
    // the running function.
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// A failed write is kept by the file, which says why at its commit.
void WriteToFile(png_structp png, png_bytep data, size_t length) {
    // The result is dropped, so encoding runs on to the end after a failed write and EncodePng can
    // still return true. Only the commit tells whether the bytes arrived.
    static_cast<OutputFile*>(png_get_io_ptr(png))->Write(data, length);
}

// Needed although it does nothing: given no flush function, libpng may use its default, which
// would treat the OutputFile pointer as a stdio stream.
void FlushNothing(png_structp) {}

// libpng reports errors by longjmp; these functions keep only trivial locals across setjmp, and
// get their row of picture pixels (Width * scale.width bytes) from the caller.
bool EncodeTo(OutputFile* file, const Screen& screen, PictureScale scale, png_byte* row,
              const char** failure) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, failure, KeepError, IgnoreWarning);
    if (png == nullptr) {
        *failure = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // setjmp gives zero at first, and a later libpng error comes back here with a nonzero value.
    // Both pointers are set before it and unchanged after, so they are still valid for the
    // cleanup.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        // Still null only when the info struct could not be made, since KeepError fills it before
        // jumping.
        if (*failure == nullptr) *failure = "out of memory";
        return false;
    }
    png_set_write_fn(png, file, WriteToFile, FlushNothing);
    png_set_IHDR(png, info, Width * scale.width, Height * scale.height, 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    for (int i = 0; i < 256; ++i) {
        palette[i].red = EightBitComponent(screen.palette[i].red);
        palette[i].green = EightBitComponent(screen.palette[i].green);
        palette[i].blue = EightBitComponent(screen.palette[i].blue);
    }
    // All 256 entries are written whether or not the screen uses them, because DecodeFrom accepts
    // no other palette size.
    png_set_PLTE(png, info, palette, 256);
    png_write_info(png, info);
    for (int y = 0; y < Height; ++y) {
        const uint8_t* pixels = screen.pixels + y * Width;
        png_byte* out = row;
        // Pixels are palette indices, copied as they are. At a scale of 5 x 6, indices 7 and 9
        // become five 7s and then five 9s, and the finished row is written six times.
        for (int x = 0; x < Width; ++x) out = std::fill_n(out, scale.width, pixels[x]);
        for (int copy = 0; copy < scale.height; ++copy) png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

struct MemoryReader {
    const unsigned char* data;
    size_t size;
    size_t at;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // The position never passes the size, so this subtraction cannot wrap. png_error does not
    // return, so the copy runs only when enough bytes remain.
    if (length > reader->size - reader->at) png_error(png, "truncated");
    std::memcpy(out, reader->data + reader->at, length);
    reader->at += length;
}

bool DecodeFrom(MemoryReader* memory, Screen& screen, PictureScale scale, png_byte* row,
                const char** failure) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, failure, KeepError, IgnoreWarning);
    if (png == nullptr) {
        *failure = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        // Also reached when the data breaks off among the rows, with the palette and some pixels
        // already stored. The screen's contents count only when the result is true.
        png_destroy_read_struct(&png, &info, nullptr);
        *failure = "not a readable PNG";
        return false;
    }
    png_set_read_fn(png, memory, ReadFromMemory);
    png_read_info(png, info);
    png_colorp palette = nullptr;
    int paletteSize = 0;
    const png_uint_32 width = static_cast<png_uint_32>(Width * scale.width);
    // Has to pass before any row is read: the row buffer holds exactly one byte for each pixel of
    // the expected width, and a wider or deeper picture would overrun it.
    if (png_get_image_width(png, info) != width ||
        png_get_image_height(png, info) != static_cast<png_uint_32>(Height * scale.height) ||
        png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
        png_get_bit_depth(png, info) != 8 || png_get_PLTE(png, info, &palette, &paletteSize) == 0 ||
        paletteSize != 256) {
        png_destroy_read_struct(&png, &info, nullptr);
        *failure = "not a picture of the screen's size with a 256-colour palette";
        return false;
    }
    // Adding 127 before dividing by 255 rounds to the nearest value: 255 gives 16192 / 255 = 63,
    // and 130 gives 8317 / 255 = 32.
    for (int i = 0; i < 256; ++i) {
        // The six-bit value is the one whose eight-bit form was written.
        screen.palette[i] = {static_cast<uint8_t>((palette[i].red * 63 + 127) / 255),
                             static_cast<uint8_t>((palette[i].green * 63 + 127) / 255),
                             static_cast<uint8_t>((palette[i].blue * 63 + 127) / 255)};
    }
    // A screen pixel is the top left corner of its block.
    for (int y = 0; y < Height * scale.height; ++y) {
        // Rows come in sequence, so the repeated ones must be read too before they are skipped. At
        // height 6, picture rows 0, 6 and 12 fill screen rows 0, 1 and 2.
        png_read_row(png, row, nullptr);
        if (y % scale.height != 0) continue;
        uint8_t* pixels = screen.pixels + y / scale.height * Width;
        for (int x = 0; x < Width; ++x) pixels[x] = row[x * scale.width];
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

bool EncodePng(OutputFile& file, const Screen& screen, std::string& failure, PictureScale scale) {
    const char* reason = nullptr;
    // The vector lives outside the function that libpng jumps back into, so it is released
    // normally on success and failure alike.
    std::vector<png_byte> row(static_cast<size_t>(Width * scale.width));
    if (EncodeTo(&file, screen, scale, row.data(), &reason)) return true;
    failure = reason;
    return false;
}

bool WritePng(const std::string& path, const Screen& screen, std::string& error,
              PictureScale scale) {
    OutputFile file;
    if (!file.Open(path, error)) return false;
    std::string failure;
    // Returning without a commit lets the destructor abandon the file, so an earlier regular file
    // at the path stays as it was.
    if (!EncodePng(file, screen, failure, scale)) {
        error = "cannot write " + path + ": " + failure;
        return false;
    }
    return file.Commit(error);
}

bool DecodePng(const unsigned char* data, size_t size, Screen& screen, std::string& error,
               PictureScale scale) {
    // The reader only points at the caller's bytes, which must stay in place until decoding
    // returns.
    MemoryReader reader{data, size, 0};
    const char* failure = nullptr;
    std::vector<png_byte> row(static_cast<size_t>(Width * scale.width));
    const bool ok = DecodeFrom(&reader, screen, scale, row.data(), &failure);
    if (!ok) error = failure;
    return ok;
}
