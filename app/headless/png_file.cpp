#include "app/headless/png_file.h"

#include <png.h>

#include <cstring>

namespace {

constexpr int Width = platform::ScreenWidth;
constexpr int Height = platform::ScreenHeight;

// libpng's own messages never reach standard error: a failure is kept for the caller's line,
// and warnings (about nothing the caller can change) go unsaid.
void KeepError(png_structp png, png_const_charp) {
    auto* failure = static_cast<const char**>(png_get_error_ptr(png));
    if (*failure == nullptr) *failure = "the picture cannot be encoded";
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// A failed write is kept by the file, which says why at its commit.
void WriteToFile(png_structp png, png_bytep data, size_t length) {
    static_cast<OutputFile*>(png_get_io_ptr(png))->Write(data, length);
}

void FlushNothing(png_structp) {}

// libpng reports errors by longjmp; these functions keep only trivial locals across setjmp.
bool EncodeTo(OutputFile* file, const Screen& screen, const char** failure) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, failure, KeepError, IgnoreWarning);
    if (png == nullptr) {
        *failure = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        if (*failure == nullptr) *failure = "out of memory";
        return false;
    }
    png_set_write_fn(png, file, WriteToFile, FlushNothing);
    png_set_IHDR(png, info, Width, Height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    for (int i = 0; i < 256; ++i) {
        palette[i].red = EightBitComponent(screen.palette[i].red);
        palette[i].green = EightBitComponent(screen.palette[i].green);
        palette[i].blue = EightBitComponent(screen.palette[i].blue);
    }
    png_set_PLTE(png, info, palette, 256);
    png_write_info(png, info);
    for (int y = 0; y < Height; ++y) {
        png_write_row(png, screen.pixels + y * Width);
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
    if (length > reader->size - reader->at) png_error(png, "truncated");
    std::memcpy(out, reader->data + reader->at, length);
    reader->at += length;
}

bool DecodeFrom(MemoryReader* memory, Screen& screen, const char** failure) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, failure, KeepError, IgnoreWarning);
    if (png == nullptr) {
        *failure = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        *failure = "not a readable PNG";
        return false;
    }
    png_set_read_fn(png, memory, ReadFromMemory);
    png_read_info(png, info);
    png_colorp palette = nullptr;
    int paletteSize = 0;
    if (png_get_image_width(png, info) != Width || png_get_image_height(png, info) != Height ||
        png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
        png_get_bit_depth(png, info) != 8 || png_get_PLTE(png, info, &palette, &paletteSize) == 0 ||
        paletteSize != 256) {
        png_destroy_read_struct(&png, &info, nullptr);
        *failure = "not a 320 x 200 picture with a 256-colour palette";
        return false;
    }
    for (int i = 0; i < 256; ++i) {
        // The six-bit value is the one whose eight-bit form was written.
        screen.palette[i] = {static_cast<uint8_t>((palette[i].red * 63 + 127) / 255),
                             static_cast<uint8_t>((palette[i].green * 63 + 127) / 255),
                             static_cast<uint8_t>((palette[i].blue * 63 + 127) / 255)};
    }
    for (int y = 0; y < Height; ++y) {
        png_read_row(png, screen.pixels + y * Width, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

bool EncodePng(OutputFile& file, const Screen& screen, std::string& failure) {
    const char* reason = nullptr;
    if (EncodeTo(&file, screen, &reason)) return true;
    failure = reason;
    return false;
}

bool WritePng(const std::string& path, const Screen& screen, std::string& error) {
    OutputFile file;
    if (!file.Open(path, error)) return false;
    std::string failure;
    if (!EncodePng(file, screen, failure)) {
        error = "cannot write " + path + ": " + failure;
        return false;
    }
    return file.Commit(error);
}

bool DecodePng(const unsigned char* data, size_t size, Screen& screen, std::string& error) {
    MemoryReader reader{data, size, 0};
    const char* failure = nullptr;
    const bool ok = DecodeFrom(&reader, screen, &failure);
    if (!ok) error = failure;
    return ok;
}
