// A flood of 10,000 key events while a frame renders: the key buffer keeps 15 keys and drops the
// rest, the pictures and the run go on as the keys say, and the flood takes no memory.
#include <gtest/gtest.h>
#include <malloc.h>

#include <memory>
#include <sstream>

#include "app/checks/checked_run.h"
#include "app/checks/golden.h"
#include "fast/fast_caster.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "platform/scan_codes.h"
#include "renderer/driver.h"

namespace {

constexpr int FloodKeys = 5000;  // each pressed and released: 10,000 events
constexpr uint8_t ScanA = 0x1E;

struct Flood {
    int frame, row;
    uint8_t scanCode;
    char character;

    int bufferedAfterFlood = -1;
    size_t heapBefore = 0, heapAfter = 0;
    int bufferedAtWait[GoldenScreenCount + 1] = {};  // keys waiting when each wait begins
    std::unique_ptr<CheckedRun> checked = std::make_unique<CheckedRun>();  // each wait's screen
};

size_t HeapInUse() {
    return mallinfo2().uordblks;
}

// At the flood's row: the flood. At every wait: the keys waiting.
void OnMoment(Flood& flood, platform::Machine& machine, const platform::ProbePoint& point) {
    platform::Keyboard& keyboard = machine.keyboard;
    if (point.moment == platform::Moment::RowStart && point.frame == flood.frame &&
        point.row == flood.row) {
        flood.heapBefore = HeapInUse();
        for (int i = 0; i < FloodKeys; ++i) {
            platform::TypeKey(keyboard, flood.scanCode, flood.character);
        }
        flood.heapAfter = HeapInUse();
        flood.bufferedAfterFlood = platform::KeysWaiting(keyboard);
    }
    if (point.moment != platform::Moment::WaitForEnter || point.wait > GoldenScreenCount) return;
    flood.bufferedAtWait[point.wait] = platform::KeysWaiting(keyboard);
}

int RunFlooded(Flood& flood) {
    auto machine = std::make_unique<platform::Machine>();
    auto program = std::make_unique<Program>();
    std::ostringstream console;
    machine->console.out = &console;
    FastCaster caster;
    RunChecked(*machine, *program, caster, *flood.checked, false,
               [&flood](platform::Machine& m, const platform::ProbePoint& point) {
                   OnMoment(flood, m, point);
               });
    return flood.checked->exitCode;
}

TEST(KeyFlood, FifteenEntersTypedInAFrameAnswerTheNextFifteenWaits) {
    Flood flood{1, 0, platform::ScanEnter, platform::CharEnter};
    EXPECT_EQ(RunFlooded(flood), 0);
    EXPECT_EQ(flood.bufferedAfterFlood, platform::KeyBufferCapacity);
    EXPECT_EQ(flood.heapAfter, flood.heapBefore);
    EXPECT_EQ(flood.checked->waits, GoldenScreenCount);
    for (int wait = 1; wait <= GoldenScreenCount; ++wait) {
        // Wait 2 finds all 15, each later wait one fewer, until the typed Enters take over.
        EXPECT_EQ(flood.bufferedAtWait[wait], wait >= 2 && wait <= 16 ? 17 - wait : 0) << wait;
        EXPECT_TRUE(flood.checked->matches[wait]) << "wait " << wait;
    }
}

TEST(KeyFlood, LettersTypedInAFrameOnlyEditTheLineOfTheNextWait) {
    // 15 letters are kept; the wait after the frame reads them all and still waits for Enter.
    // Headless, nothing is left to type it, so the run ends there as stalled.
    Flood flood{3, 50, ScanA, 'a'};
    EXPECT_EQ(RunFlooded(flood), platform::ExitStalled);
    EXPECT_EQ(flood.bufferedAfterFlood, platform::KeyBufferCapacity);
    EXPECT_EQ(flood.heapAfter, flood.heapBefore);
    EXPECT_EQ(flood.checked->waits, 4);
    EXPECT_EQ(flood.bufferedAtWait[4], platform::KeyBufferCapacity);
    for (int wait = 1; wait <= 4; ++wait)
        EXPECT_TRUE(flood.checked->matches[wait]) << "wait " << wait;
}

}  // namespace
