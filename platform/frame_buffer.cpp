#include "platform/frame_buffer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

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

// A row's store of `count` bytes from `offset`: one write, what it may have changed, and its
// blocks taken as mixed (a block the row left untouched only costs the next fill its stores).
void NoteStore(FrameBuffer& frameBuffer, int offset, int count) {
    ++frameBuffer.writes;
    frameBuffer.lastStoreOffset = offset;
    frameBuffer.lastStoreCount = count;
    frameBuffer.lastStoreWrites = frameBuffer.writes;
    if (count > 0) {
        std::fill(frameBuffer.blockValue + offset / BlockBytes,
                  frameBuffer.blockValue + (offset + count - 1) / BlockBytes + 1, MixedBlock);
    }
}

}  // namespace

void FillFrameBuffer(FrameBuffer& frameBuffer, uint8_t value) {
    ++frameBuffer.writes;
    for (auto& word : frameBuffer.words) word.store(Repeated(value), std::memory_order_relaxed);
    std::fill(std::begin(frameBuffer.blockValue), std::end(frameBuffer.blockValue), value);
}

void FillBytes(FrameBuffer& frameBuffer, int offset, int count, uint8_t value) {
    const int end = offset + count;
    ++frameBuffer.writes;
    while (offset < end && offset % WordBytes != 0)
        frameBuffer.Set(static_cast<uint16_t>(offset++), value);
    const uint64_t word = Repeated(value);
    // The whole words from the aligned offset, block by block. A block that holds the value
    // throughout is left alone: most of a screen cleared is clear. One filled whole holds it
    // throughout from then on; one filled in part is mixed, unless it held the value already.
    const int firstWord = offset / WordBytes, endWord = end / WordBytes;
    for (int w = firstWord; w < endWord;) {
        const int block = w / BlockWords;
        const int blockEnd = std::min((block + 1) * BlockWords, endWord);
        uint16_t& known = frameBuffer.blockValue[block];
        if (known != value) {
            for (int k = w; k < blockEnd; ++k)
                frameBuffer.words[k].store(word, std::memory_order_relaxed);
            known = blockEnd - w == BlockWords ? value : MixedBlock;
        }
        w = blockEnd;
    }
    offset = std::max(offset, endWord * WordBytes);
    while (offset < end) frameBuffer.Set(static_cast<uint16_t>(offset++), value);
}

void StoreMasked(FrameBuffer& frameBuffer, int offset, int count, const uint8_t* values,
                 const uint8_t* mask) {
    NoteStore(frameBuffer, offset, count);
    // Every word is read and stored back, a word with nothing to take unchanged: which words
    // take bytes follows the picture, which the processor cannot foresee.
    for (int n = 0; n < count; n += WordBytes) {
        const uint64_t keep = WordOf(mask + n);
        std::atomic<uint64_t>& word = frameBuffer.words[(offset + n) / WordBytes];
        const uint64_t old = word.load(std::memory_order_relaxed);
        word.store((old & ~keep) | (WordOf(values + n) & keep), std::memory_order_relaxed);
    }
}

void StoreWords(FrameBuffer& frameBuffer, int offset, const uint8_t* values, const uint8_t* mask,
                uint64_t whole, uint64_t part) {
    // Noted as a StoreMasked from the first word taken to the last.
    const uint64_t taken = whole | part;
    const int first = taken != 0 ? std::countr_zero(taken) : 0;
    const int end = taken != 0 ? 64 - std::countl_zero(taken) : 0;
    NoteStore(frameBuffer, offset + first * WordBytes, (end - first) * WordBytes);
    std::atomic<uint64_t>* words = &frameBuffer.words[offset / WordBytes];
    for (uint64_t bits = whole; bits != 0; bits &= bits - 1) {
        const int k = std::countr_zero(bits);
        words[k].store(WordOf(values + k * WordBytes), std::memory_order_relaxed);
    }
    for (uint64_t bits = part; bits != 0; bits &= bits - 1) {
        const int k = std::countr_zero(bits);
        const uint64_t keep = WordOf(mask + k * WordBytes);
        const uint64_t old = words[k].load(std::memory_order_relaxed);
        words[k].store((old & ~keep) | (WordOf(values + k * WordBytes) & keep),
                       std::memory_order_relaxed);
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
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(out + w * WordBytes, &word, sizeof word);
        } else {
            for (int k = 0; k < WordBytes; ++k)
                out[w * WordBytes + k] = static_cast<uint8_t>(word >> (8 * k));
        }
    }
}

}  // namespace platform
