// The 28 screens of a frozen-clock run are fixed bytes: any changed pixel fails here, naming the
// wait and the first differing pixel.
#include "app/checks/golden.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string_view>
#include <vector>

#include "app/checks/checked_run.h"
#include "app/cli/crown_main.h"
#include "fast/fast_caster.h"
#include "platform/machine.h"
#include "renderer/driver.h"
#include "renderer/literal_caster.h"

namespace {

// Hashes of the screens at waits 1..28 (the start dot, frames 1..25, the last frame again
// before the statistics, the statistics).
constexpr uint64_t ExpectedHashes[GoldenScreenCount] = {
    0xddc96c264cc9d29aULL, 0x04202b2acde1b785ULL, 0x1ab595223351dd8eULL, 0x5213cc73e7c8bd6cULL,
    0xd42550059b0f8eadULL, 0xecd33bafa7c71c20ULL, 0x8ab7f43c455e03ccULL, 0x635ecf4eb8091c5fULL,
    0x527401d8e33532bdULL, 0xf91c1e0f8cf3fec5ULL, 0xcabe509d53aaf93eULL, 0xfaece0c5afa8e1eaULL,
    0x0972ca79b66dca33ULL, 0x020d8f120abeb88fULL, 0x84b6e82129060ecbULL, 0xa1459d42f2f81f51ULL,
    0xcefe78123332aad8ULL, 0x144194c18941ecf4ULL, 0x893f2c8d5001ca46ULL, 0xff29167046fb0590ULL,
    0x6a8aa71633f115faULL, 0x98b9e198aef26640ULL, 0x388dfe70d729fdfdULL, 0x40d5fb4573424567ULL,
    0x1471e226ef701e74ULL, 0x3d963bf9a985d57fULL, 0x3d963bf9a985d57fULL, 0x4b46e1dabaeb7c69ULL,
};

// Slot 0 of the array is unused because hashes are indexed by wait number, so the loop starts at
// 1. Each row has the form of an ExpectedHashes entry, in the same order.
std::string HashTable(const uint64_t (&hashes)[GoldenScreenCount + 1]) {
    std::string table;
    for (int wait = 1; wait <= GoldenScreenCount; ++wait) {
        char line[40];
        // A row needs 24 bytes: 2 for 0x, 16 zero-padded digits, 3 for ULL, the comma, the newline
        // and the terminator.
        std::snprintf(line, sizeof line, "0x%016" PRIx64 "ULL,\n", hashes[wait]);
        table += line;
    }
    return table;
}

// Runs the whole program once with the chosen caster, then judges each wait by the run's own
// comparison and by its hash.
void ExpectUnchangedScreens(bool literal) {
    auto machine = std::make_unique<platform::Machine>();
    auto program = std::make_unique<Program>();
    auto run = std::make_unique<CheckedRun>();
    std::ostringstream console;
    // The machine holds only a pointer, so the stream has to live until the run is over.
    machine->console.out = &console;
    LiteralCaster literalCaster(program->spans);
    FastCaster fastCaster;
    // The cast gives both branches the common type RowCaster&; without it the two caster types
    // would not combine in one conditional.
    RunChecked(*machine, *program, literal ? static_cast<RowCaster&>(literalCaster) : fastCaster,
               *run);
    EXPECT_EQ(run->exitCode, 0);
    // A run of another length stops here, before the loop reads entries for waits that never
    // happened.
    ASSERT_EQ(run->waits, GoldenScreenCount);
    bool allMatch = true;
    for (int wait = 1; wait <= GoldenScreenCount; ++wait) {
        // The run counts from 1 and the table from 0, so wait 28 is checked against entry 27.
        EXPECT_EQ(run->matches[wait], run->hashes[wait] == ExpectedHashes[wait - 1])
            << "wait " << wait << ": the comparison and the hash disagree";
        if (run->hashes[wait] == ExpectedHashes[wait - 1]) continue;
        allMatch = false;
        ADD_FAILURE() << "wait " << wait << " changed: " << run->differences[wait];
    }
    // Printed once after the loop, so the table is complete even when several waits changed.
    if (!allMatch) ADD_FAILURE() << "this build's hashes:\n" << HashTable(run->hashes);
}

TEST(GoldenScreens, EveryScreenOfAFrozenClockRunIsUnchanged) {
    ExpectUnchangedScreens(false);
}

// Both casters are held to one table, so passing both tests also means they agree with each other.
TEST(GoldenScreens, TheProgramsOwnRowsGiveTheSameScreens) {
    ExpectUnchangedScreens(true);
}

TEST(GoldenScreens, TheBuiltInReferenceScreensHaveTheseHashes) {
    uint64_t builtIn[GoldenScreenCount + 1] = {};
    for (int wait = 1; wait <= GoldenScreenCount; ++wait) {
        builtIn[wait] = GoldenHash(wait);
        EXPECT_EQ(builtIn[wait], ExpectedHashes[wait - 1]) << "wait " << wait;
    }
    // Waits outside 1 to 28 hash to 0.
    EXPECT_EQ(GoldenHash(0), 0u);
    EXPECT_EQ(GoldenHash(GoldenScreenCount + 1), 0u);
}

TEST(GoldenScreens, VerifyReportsEveryFrameWithEitherRenderer) {
    for (const bool literal : {false, true}) {
        // Fresh streams for each pass keep the first renderer's report from satisfying the
        // second's checks.
        std::ostringstream out, err;
        std::vector<std::string_view> arguments = {"--verify"};
        if (literal) arguments.push_back("--literal");
        EXPECT_EQ(CrownMain(arguments, out, err), 0);
        EXPECT_NE(out.str().find("frame  1: match"), std::string::npos);
        EXPECT_NE(out.str().find("frame 25: match"), std::string::npos);
        // Only the 25 numbered frames count here, not the start dot, the repeated frame or the
        // statistics.
        EXPECT_NE(out.str().find("25 of 25 frames match"), std::string::npos);
        EXPECT_EQ(err.str(), "");
    }
}

// Every edit starts from a fresh copy of the expected screen, so just one difference exists at a
// time.
TEST(GoldenScreens, AChangedPixelOrPaletteEntryIsFoundAndNamed) {
    auto expected = std::make_unique<Screen>(), actual = std::make_unique<Screen>();
    ASSERT_TRUE(GoldenScreen(3, *expected));
    ASSERT_NE(KeptGoldenScreen(3), nullptr);
    EXPECT_TRUE(SameScreen(*KeptGoldenScreen(3), *expected));
    EXPECT_EQ(KeptGoldenScreen(0), nullptr);
    EXPECT_EQ(KeptGoldenScreen(GoldenScreenCount + 1), nullptr);
    *actual = *expected;
    // Index 647 is column 7 of row 2 at 320 pixels a row; XOR with a nonzero value is certain to
    // change it.
    actual->pixels[2 * 320 + 7] ^= 9;
    EXPECT_FALSE(SameScreen(*actual, *expected));
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the reported values open.
    EXPECT_EQ(FirstDifference(*actual, *expected).rfind("pixel (7, 2) is ", 0), 0u);
    *actual = *expected;
    actual->palette[3].green ^= 1;
    EXPECT_FALSE(SameScreen(*actual, *expected));
    EXPECT_EQ(FirstDifference(*actual, *expected), "palette entry 3 differs");
    *actual = *expected;
    // The last entry shows that the comparison reaches the end of the palette.
    actual->palette[platform::PaletteSize - 1].blue ^= 1;
    EXPECT_FALSE(SameScreen(*actual, *expected));
    *actual = *expected;
    EXPECT_TRUE(SameScreen(*actual, *expected));
    EXPECT_EQ(FirstDifference(*actual, *expected), "");
}

}  // namespace
