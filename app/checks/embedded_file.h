#pragma once

#include <cstddef>

// A file's bytes built into the program.
struct EmbeddedFile {
    const unsigned char* data;
    size_t size;
};
