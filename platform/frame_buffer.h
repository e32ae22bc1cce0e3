#pragma once

#include <atomic>
#include <cstdint>

#include "platform/screen_geometry.h"

namespace platform {

// The whole A000h segment: a 16-bit offset always lands inside it; only the first 64,000
// bytes are shown.
constexpr int SegmentBytes = 65536;

// Video memory of mode 0. Bytes are relaxed atomics so that a presenter thread may copy them
// while the program writes.
struct FrameBuffer {
    std::atomic<uint8_t> bytes[SegmentBytes]{};

    uint8_t Get(uint16_t offset) const { return bytes[offset].load(std::memory_order_relaxed); }
    void Set(uint16_t offset, uint8_t value) {
        bytes[offset].store(value, std::memory_order_relaxed);
    }
};

void FillFrameBuffer(FrameBuffer& frameBuffer, uint8_t value);
// Copies the visible 64,000 bytes, row by row from the top.
void CopyVisible(const FrameBuffer& frameBuffer, uint8_t* out);

}  // namespace platform
