#pragma once

#include <atomic>
#include <cstdint>

#include "platform/screen_geometry.h"

namespace platform {

// The whole A000h segment: a 16-bit offset always lands inside it; only the first 64,000
// bytes are shown.
constexpr int SegmentBytes = 65536;
constexpr int WordBytes = 8;
constexpr int SegmentWords = SegmentBytes / WordBytes;
// Blocks of eight words (a cache line), for what the program's thread knows of their bytes.
constexpr int BlockWords = 8;
constexpr int BlockBytes = BlockWords * WordBytes;
constexpr int SegmentBlocks = SegmentBytes / BlockBytes;
// A block whose bytes are not known to be all one value.
constexpr uint16_t MixedBlock = 256;

// Video memory of mode 0, as relaxed atomic 64-bit words so that a presenter thread may copy it
// while the program writes, and a clear or a row is a few wide stores. Byte k of a word is
// bits 8k..8k+7. Only the program's thread writes: a byte is written by reading its word and
// storing it back, which no other writer can interleave.
struct FrameBuffer {
    std::atomic<uint64_t> words[SegmentWords]{};
    // Counts the writes, so that the kernel can tell that nothing was drawn since a moment.
    // The program's thread alone uses it.
    uint64_t writes = 0;
    // The bytes the last StoreMasked covered, and the count right after it: what the store of one
    // row may have changed.
    int lastStoreOffset = 0, lastStoreCount = 0;
    uint64_t lastStoreWrites = ~uint64_t{0};
    // Per block, the value every one of its bytes holds, or MixedBlock: a clear then passes over
    // the blocks that are clear already without reading them. Every write marks its block
    // mixed; only a fill makes a block whole again. The program's thread alone uses it. Memory
    // starts clear.
    uint16_t blockValue[SegmentBlocks]{};

    void MarkWritten(int offset) { blockValue[offset / BlockBytes] = MixedBlock; }

    uint8_t Get(uint16_t offset) const {
        const uint64_t word = words[offset / WordBytes].load(std::memory_order_relaxed);
        return static_cast<uint8_t>(word >> (offset % WordBytes * 8));
    }
    // A byte written, not counted: for a caller that counts a whole run of them.
    void Put(uint16_t offset, uint8_t value) {
        std::atomic<uint64_t>& word = words[offset / WordBytes];
        const unsigned shift = offset % WordBytes * 8;
        const uint64_t kept = word.load(std::memory_order_relaxed) & ~(uint64_t{0xFF} << shift);
        word.store(kept | uint64_t{value} << shift, std::memory_order_relaxed);
        MarkWritten(offset);
    }
    void Set(uint16_t offset, uint8_t value) {
        Put(offset, value);
        ++writes;
    }
};

void FillFrameBuffer(FrameBuffer& frameBuffer, uint8_t value);
// Sets `count` bytes from `offset` on (inside the segment) to `value`.
void FillBytes(FrameBuffer& frameBuffer, int offset, int count, uint8_t value);
// For a whole number of words from the word-aligned `offset`: each byte whose mask byte is 0xFF
// takes the value's byte, the others (mask 0) keep theirs.
void StoreMasked(FrameBuffer& frameBuffer, int offset, int count, const uint8_t* values,
                 const uint8_t* mask);
// The same for the words from the word-aligned `offset` on, word k answering to bit k of the two
// sets and to bytes 8k..8k + 7 of `values` and `mask`: a word of `whole` takes all eight of the
// values' bytes, unread; one of `part` is stored as above; the others are not touched. Every
// word of either set lies inside the segment.
void StoreWords(FrameBuffer& frameBuffer, int offset, const uint8_t* values, const uint8_t* mask,
                uint64_t whole, uint64_t part);
// Whether `count` bytes from `offset` hold exactly `expected`.
bool BytesEqual(const FrameBuffer& frameBuffer, int offset, int count, const uint8_t* expected);
// Copies `count` bytes from `offset` on.
void CopyBytes(const FrameBuffer& frameBuffer, int offset, int count, uint8_t* out);
// Copies the visible 64,000 bytes, row by row from the top.
void CopyVisible(const FrameBuffer& frameBuffer, uint8_t* out);

}  // namespace platform
