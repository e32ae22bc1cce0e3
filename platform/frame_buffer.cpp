#include "platform/frame_buffer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform {

namespace {

uint64_t Repeated(uint8_t value) {
    return uint64_t{value} * 0x0101010101010101u;
}

// Words hold their bytes by value (byte k at bits 8k..), whatever the machine's byte order.
uint64_t WordOf(const uint8_t* bytes) {
    uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }
    for (int k = WordBytes - 1; k >= 0; --k) word = word << 8 | bytes[k];
    return word;
}

}  // namespace

void FillFrameBuffer(FrameBuffer& frameBuffer, uint8_t value) {
    ++frameBuffer.writes;
    for (auto& word : frameBuffer.words) word.store(Repeated(value), std::memory_order_relaxed);
}

void FillBytes(FrameBuffer& frameBuffer, int offset, int count, uint8_t value) {
    const int end = offset + count;
    ++frameBuffer.writes;
    while (offset < end && offset % WordBytes != 0)
        frameBuffer.Set(static_cast<uint16_t>(offset++), value);
    const uint64_t word = Repeated(value);
    // By word number: the whole words from the aligned offset, four a step. Four words that
    // hold the value already are left alone: most of a screen cleared is clear, and reading it
    // is quicker than writing it.
    const int firstWord = offset / WordBytes, endWord = end / WordBytes;
    int w = firstWord;
    for (; w + 4 <= endWord; w += 4) {
        uint64_t differ = 0;
        for (int k = 0; k < 4; ++k) {
            differ |= frameBuffer.words[w + k].load(std::memory_order_relaxed) ^ word;
        }
        if (differ == 0) continue;
        for (int k = 0; k < 4; ++k) frameBuffer.words[w + k].store(word, std::memory_order_relaxed);
    }
    for (; w < endWord; ++w) frameBuffer.words[w].store(word, std::memory_order_relaxed);
    offset = std::max(offset, endWord * WordBytes);
    while (offset < end) frameBuffer.Set(static_cast<uint16_t>(offset++), value);
}

void StoreMasked(FrameBuffer& frameBuffer, int offset, int count, const uint8_t* values,
                 const uint8_t* mask) {
    ++frameBuffer.writes;
    frameBuffer.lastStoreOffset = offset;
    frameBuffer.lastStoreCount = count;
    frameBuffer.lastStoreWrites = frameBuffer.writes;
    // Every word is read and stored back, a word with nothing to take unchanged: which words
    // take bytes follows the picture, which the processor cannot foresee.
    for (int n = 0; n < count; n += WordBytes) {
        const uint64_t keep = WordOf(mask + n);
        std::atomic<uint64_t>& word = frameBuffer.words[(offset + n) / WordBytes];
        const uint64_t old = word.load(std::memory_order_relaxed);
        word.store((old & ~keep) | (WordOf(values + n) & keep), std::memory_order_relaxed);
    }
}

bool BytesEqual(const FrameBuffer& frameBuffer, int offset, int count, const uint8_t* expected) {
    for (int n = 0; n < count; ++n) {
        if (frameBuffer.Get(static_cast<uint16_t>(offset + n)) != expected[n]) return false;
    }
    return true;
}

void CopyBytes(const FrameBuffer& frameBuffer, int offset, int count, uint8_t* out) {
    for (int n = 0; n < count; ++n) out[n] = frameBuffer.Get(static_cast<uint16_t>(offset + n));
}

void CopyVisible(const FrameBuffer& frameBuffer, uint8_t* out) {
    for (int w = 0; w < VisibleBytes / WordBytes; ++w) {
        const uint64_t word = frameBuffer.words[w].load(std::memory_order_relaxed);
        for (int k = 0; k < WordBytes; ++k)
            out[w * WordBytes + k] = static_cast<uint8_t>(word >> (8 * k));
    }
}

}  // namespace platform
