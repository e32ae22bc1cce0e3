#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/headless/output_file.h"
#include "app/headless/picture_scale.h"
#include "app/headless/screen_capture.h"

// Screen pictures as indexed-colour PNG files: the pixels are the frame buffer bytes, each as a
// block of `scale` picture pixels, and the palette is the DAC, each component widened by
// EightBitComponent.
// Writes the file whole or not at all (see output_file.h). Returns false with a message on
// failure: one line, libpng's own never shown.
bool WritePng(const std::string& path, const Screen& screen, std::string& error,
              PictureScale scale = ScreenScale);
// Encodes the picture into an open file, whose commit then tells whether it was written. False
// with the reason when the picture cannot be encoded.
bool EncodePng(OutputFile& file, const Screen& screen, std::string& failure,
               PictureScale scale = ScreenScale);
// Reads a picture written by WritePng at `scale` back from its bytes in memory.
bool DecodePng(const unsigned char* data, size_t size, Screen& screen, std::string& error,
               PictureScale scale = ScreenScale);
