// The frame buffer, the DAC, the ports, the retrace model, the clock and the co-processor test.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/clock.h"
#include "platform/coprocessor.h"
#include "platform/machine.h"
#include "platform/ports.h"

using namespace platform;

namespace {

TEST(FrameBuffer, VisibleBytesAreRowsFromTheTopAndTheSegmentIsWhole) {
    auto machine = std::make_unique<Machine>();
    FrameBuffer& frameBuffer = machine->frameBuffer;
    FillFrameBuffer(frameBuffer, 3);
    EXPECT_EQ(frameBuffer.Get(65535), 3);
    frameBuffer.Set(7 * 320 + 5, 42);
    frameBuffer.Set(VisibleBytes, 99);  // beyond the screen, still memory
    EXPECT_EQ(frameBuffer.Get(VisibleBytes), 99);
    std::vector<uint8_t> copy(VisibleBytes + 1, 0xEE);
    CopyVisible(frameBuffer, copy.data());
    EXPECT_EQ(copy[7 * ScreenWidth + 5], 42);
    EXPECT_EQ(copy[0], 3);
    EXPECT_EQ(copy[VisibleBytes - 1], 3);
    EXPECT_EQ(copy[VisibleBytes], 0xEE);  // only the visible part is copied
}

// Fills pass over what they know to hold their value already: after every step of writes and
// fills, in whole blocks of 64 bytes, in parts of them, and across their edges, every byte of the
// segment must be what plain memory would hold.
TEST(FrameBuffer, FillsAfterWritesLeaveWhatPlainMemoryWould) {
    auto machine = std::make_unique<Machine>();
    FrameBuffer& frameBuffer = machine->frameBuffer;
    std::vector<uint8_t> model(SegmentBytes, 0);
    const auto fill = [&](int offset, int count, uint8_t value) {
        FillBytes(frameBuffer, offset, count, value);
        std::fill_n(model.begin() + offset, count, value);
    };
    const auto set = [&](int offset, uint8_t value) {
        frameBuffer.Set(static_cast<uint16_t>(offset), value);
        model[offset] = value;
    };
    const auto store = [&](int offset, uint8_t value, int everyNth) {
        uint8_t values[32], mask[32];
        for (int i = 0; i < 32; ++i) {
            values[i] = value;
            mask[i] = i % everyNth == 0 ? 0xFF : 0;
            if (mask[i] != 0) model[offset + i] = value;
        }
        StoreMasked(frameBuffer, offset, 32, values, mask);
    };
    // Words 0..4 from `offset` (word-aligned): 0 and 3 taken whole, 1 and 4 in part, 2 not.
    const auto storeWords = [&](int offset, uint8_t value) {
        uint8_t values[40], mask[40];
        for (int i = 0; i < 40; ++i) {
            values[i] = static_cast<uint8_t>(value + i);
            mask[i] = i % 2 == 0 ? 0xFF : 0;
        }
        StoreWords(frameBuffer, offset, values, mask, 0b01001, 0b10010);
        for (int i = 0; i < 40; ++i) {
            const int word = i / 8;
            if (word == 0 || word == 3 || ((word == 1 || word == 4) && mask[i] != 0)) {
                model[offset + i] = values[i];
            }
        }
    };
    const std::vector<std::function<void()>> steps = {
        [&] { fill(0, VisibleBytes, 0); },  // clear already
        [&] { set(100, 7); },
        [&] { fill(0, VisibleBytes, 0); },  // the block written in must be cleared
        [&] { store(640, 9, 3); },
        [&] { store(64 * 20 + 48, 9, 1); },  // across a block's end
        [&] { fill(0, VisibleBytes, 0); },
        [&] { fill(70, 50, 5); },           // parts of two blocks, from inside a word
        [&] { fill(64, 64, 5); },           // the part before the fill's start stays
        [&] { storeWords(1536 + 40, 3); },  // across a block's end
        [&] { fill(0, VisibleBytes, 0); },
        [&] { fill(0, 1024, 5); },  // now a clear in colour 5
        [&] { fill(130, 3, 0); },   // a few bytes inside one word
        [&] { fill(0, 1024, 5); },
        [&] {
            FillFrameBuffer(frameBuffer, 2);
            std::fill(model.begin(), model.end(), 2);
        },
        [&] { set(SegmentBytes - 1, 8); },
        [&] { fill(VisibleBytes, SegmentBytes - VisibleBytes, 2); },  // to the segment's end
        [&] { fill(0, VisibleBytes, 2); },
        [&] { set(1000, 9); },
        [&] { fill(992, 24, 2); },   // part of a block, in its value, over a written word
        [&] { fill(1096, 16, 7); },  // part of a block, in another value
        [&] { fill(0, VisibleBytes, 2); },
    };
    for (size_t step = 0; step < steps.size(); ++step) {
        steps[step]();
        for (int offset = 0; offset < SegmentBytes; ++offset) {
            ASSERT_EQ(frameBuffer.Get(static_cast<uint16_t>(offset)), model[offset])
                << "step " << step << ", byte " << offset;
        }
    }
}

TEST(Dac, PortSequenceMasksToSixBitsAndAdvances) {
    auto machine = std::make_unique<Machine>();
    // A palette entry as the program loads it: (5, 0, 5, 0).
    OutPort(*machine, PortDacWriteIndex, 5);
    OutPort(*machine, PortDacData, 0);
    OutPort(*machine, PortDacData, 5);
    OutPort(*machine, PortDacData, 0);
    DacEntry entry = ReadDacEntry(machine->dac, 5);
    EXPECT_EQ(entry.red, 0);
    EXPECT_EQ(entry.green, 5);
    EXPECT_EQ(entry.blue, 0);

    // Six bits kept; the index moves on after every third component, past 255 to 0.
    OutPort(*machine, PortDacWriteIndex, 255);
    for (const uint8_t value : {0xFF, 0x40, 0x7F, 0x41, 0x80, 0xC3}) {
        OutPort(*machine, PortDacData, value);
    }
    entry = ReadDacEntry(machine->dac, 255);
    EXPECT_EQ(entry.red, 63);
    EXPECT_EQ(entry.green, 0);
    EXPECT_EQ(entry.blue, 63);
    entry = ReadDacEntry(machine->dac, 0);
    EXPECT_EQ(entry.red, 1);
    EXPECT_EQ(entry.green, 0);
    EXPECT_EQ(entry.blue, 3);

    // A new index starts again at red.
    OutPort(*machine, PortDacWriteIndex, 10);
    OutPort(*machine, PortDacData, 11);
    OutPort(*machine, PortDacWriteIndex, 20);
    OutPort(*machine, PortDacData, 21);
    OutPort(*machine, PortDacData, 22);
    OutPort(*machine, PortDacData, 23);
    EXPECT_EQ(ReadDacEntry(machine->dac, 10).red, 11);
    EXPECT_EQ(ReadDacEntry(machine->dac, 10).green, 0);
    entry = ReadDacEntry(machine->dac, 20);
    EXPECT_EQ(entry.red, 21);
    EXPECT_EQ(entry.green, 22);
    EXPECT_EQ(entry.blue, 23);
}

TEST(Ports, UnknownPortsReadFFAndIgnoreWrites) {
    auto machine = std::make_unique<Machine>();
    for (const uint16_t port : {0x00, 0x61, 0x3C8, 0x3C9, 0x3D4, 0xFFFF}) {
        EXPECT_EQ(InPort(*machine, port), 0xFF) << port;
    }
    OutPort(*machine, 0x3C7, 1);  // the DAC's read index is not modelled
    OutPort(*machine, 0x3C9, 9);
    EXPECT_EQ(ReadDacEntry(machine->dac, 0).red, 9);
    EXPECT_EQ(ReadDacEntry(machine->dac, 1).red, 0);
    PressKey(machine->keyboard, 0x1C, '\r');
    EXPECT_EQ(InPort(*machine, PortKeyboardData), 0x1C);
    for (int i = 0; i < 20; ++i) {
        const uint8_t status = InPort(*machine, PortInputStatus);
        EXPECT_EQ(status & ~StatusVerticalRetrace, 0);
    }
}

// The beam position is a function of the time since the origin. To test it without timing
// flakiness, each probe is bracketed: its answer counts only if the whole call took less than
// `margin`, so that the beam stayed within the range the expectation is about.
using Nanos = std::chrono::nanoseconds;
constexpr double LineNanos = 1e9 / (70.0 * 449.0);

template <class Probe>
bool ProbeAtLine(Machine& machine, Nanos since, double line, Nanos margin, Probe probe) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const auto start = std::chrono::steady_clock::now();
        machine.retrace.origin = start - since - Nanos(static_cast<int64_t>(line * LineNanos));
        const bool answer = probe();
        if (std::chrono::steady_clock::now() - start < margin) return answer;
    }
    ADD_FAILURE() << "no probe finished in time";
    return false;
}

TEST(Retrace, BitThreeOnlyDuringTheLast49LinesOfEach449) {
    auto machine = std::make_unique<Machine>();
    const auto port = [&] {
        return (InPort(*machine, PortInputStatus) & StatusVerticalRetrace) != 0;
    };
    const Nanos margin(static_cast<int64_t>(20 * LineNanos));
    // Whole refreshes (and whole seconds, before or after the origin) do not matter.
    for (const Nanos since : {Nanos(0), Nanos(std::chrono::seconds(5)) + Nanos(3 * 6'413'000),
                              -Nanos(std::chrono::seconds(2))}) {
        const Nanos refresh(static_cast<int64_t>(449 * LineNanos));
        const Nanos whole = since / refresh * refresh;
        EXPECT_TRUE(ProbeAtLine(*machine, whole, 402.5, margin, port));
        EXPECT_TRUE(ProbeAtLine(*machine, whole, 426.5, margin, port));
        EXPECT_FALSE(ProbeAtLine(*machine, whole, 1.5, margin, port));
        EXPECT_FALSE(ProbeAtLine(*machine, whole, 200.5, margin, port));
        EXPECT_FALSE(ProbeAtLine(*machine, whole, 378.5, margin, port));
    }
}

TEST(Retrace, SleepLastsUntilTheBlankingBegins) {
    auto machine = std::make_unique<Machine>();
    const auto start = std::chrono::steady_clock::now();
    machine->retrace.origin = start - Nanos(static_cast<int64_t>(5 * LineNanos));
    SleepUntilRetrace(*machine);
    const auto woke = std::chrono::steady_clock::now();
    EXPECT_GE(woke - machine->retrace.origin, Nanos(static_cast<int64_t>(400 * LineNanos)));
}

TEST(Clock, FrozenClockAndLocalTimeRanges) {
    Clock clock;
    FreezeClock(clock, TimeOfDay{13, 45, 30, 25});
    const TimeOfDay frozen = ReadTimeOfDay(clock);
    EXPECT_EQ(frozen.hour, 13);
    EXPECT_EQ(frozen.minute, 45);
    EXPECT_EQ(frozen.second, 30);
    EXPECT_EQ(frozen.hundredths, 25);
    const TimeOfDay local = ReadTimeOfDay(Clock{});
    EXPECT_LE(local.hour, 23);
    EXPECT_LE(local.minute, 59);
    EXPECT_LE(local.second, 59);
    EXPECT_LE(local.hundredths, 99);
}

#if defined(__i386__) || defined(__x86_64__)
uint16_t ControlWord() {
    uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

void LoadControlWord(uint16_t word) {
    asm volatile("fldcw %0" : : "m"(word));
}

// The co-processor's long double needs the control word's extended precision; the software
// type does not depend on it.
TEST(Coprocessor, NeedsExtendedPrecisionControlUnlessInSoftware) {
    EXPECT_TRUE(HasNumericCoprocessor());
    const uint16_t saved = ControlWord();
    LoadControlWord(static_cast<uint16_t>((saved & ~0x0300) | 0x0200));  // 53-bit significand
    const bool withDoublePrecision = HasNumericCoprocessor();
    LoadControlWord(saved);
    EXPECT_EQ(withDoublePrecision, CROWN_SOFT_EXTENDED == 1);
    EXPECT_TRUE(HasNumericCoprocessor());
}
#endif

}  // namespace
