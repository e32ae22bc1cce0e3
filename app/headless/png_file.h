#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/headless/picture_scale.h"
#include "app/headless/screen_capture.h"

// Screen pictures as indexed-colour PNG files: the pixels are the frame buffer bytes, each as a
// block of `scale` picture pixels, and the palette is the DAC, each component widened by
// EightBitComponent.
// Writes the file under a temporary name in the same folder and renames it into place, so a
// failed write never leaves a half-written picture. Returns false with a message on failure.
bool WritePng(const std::string& path, const Screen& screen, std::string& error,
              PictureScale scale = ScreenScale);
// Reads a picture written by WritePng at `scale` back from its bytes in memory.
bool DecodePng(const unsigned char* data, size_t size, Screen& screen, std::string& error,
               PictureScale scale = ScreenScale);
