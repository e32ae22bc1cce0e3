#include "platform/frame_buffer.h"

namespace platform {

void FillFrameBuffer(FrameBuffer& frameBuffer, uint8_t value) {
    for (auto& byte : frameBuffer.bytes) byte.store(value, std::memory_order_relaxed);
}

void CopyVisible(const FrameBuffer& frameBuffer, uint8_t* out) {
    for (int offset = 0; offset < VisibleBytes; ++offset) {
        out[offset] = frameBuffer.bytes[offset].load(std::memory_order_relaxed);
    }
}

}  // namespace platform
