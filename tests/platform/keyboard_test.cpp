// The keyboard controller's port, the BIOS key buffer and the console's line input over it.
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <thread>

#include "platform/console.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "platform/scan_codes.h"

using namespace platform;

namespace {

// Runs `body` and returns the exit code it ended with, or -1 when it returned.
template <class Body>
int ExitCodeOf(Body body) {
    // Catches ProgramExit only; any other exception goes on to fail the test. A separate -1 is
    // needed for a normal return because 0 is a real exit code, used after a stop request.
    try {
        body();
    } catch (const ProgramExit& exit) {
        return exit.code;
    }
    return -1;
}

// Empties the buffer in order. A pending break ends the loop just as an empty buffer does, and is
// used up by it.
std::string TakeAll(Keyboard& keyboard) {
    std::string taken;
    char character = 0;
    while (TakeKey(keyboard, character) == KeyTake::Character) taken += character;
    return taken;
}

TEST(Keyboard, PortKeepsTheLastCodeAndReadingTakesNothing) {
    auto machine = std::make_unique<Machine>();
    Keyboard& keyboard = machine->keyboard;
    EXPECT_EQ(ReadPort60(keyboard), 0);
    PressKey(keyboard, ScanEnter, CharEnter);
    EXPECT_EQ(ReadPort60(keyboard), ScanEnter);
    EXPECT_EQ(ReadPort60(keyboard), ScanEnter);
    ReleaseKey(keyboard, ScanEnter);
    // A release sends the key's code with the top bit set: 1Ch for Enter becomes 9Ch, and 01h for
    // Esc becomes 81h.
    EXPECT_EQ(ReadPort60(keyboard), 0x9C);
    PressKey(keyboard, ScanEsc, 0x1B);
    ReleaseKey(keyboard, ScanEsc);
    EXPECT_EQ(ReadPort60(keyboard), 0x81);
    PressKey(keyboard, ScanCtrl, 0);  // no character: nothing for the buffer
    EXPECT_EQ(ReadPort60(keyboard), ScanCtrl);
    // Three presses and two releases. Events are counted even when they put no character in the
    // buffer.
    EXPECT_EQ(EventCount(keyboard), 5u);
    EXPECT_EQ(TakeAll(keyboard), "\r\x1B");  // the port reads left the buffer alone
}

TEST(Keyboard, BufferHoldsFifteenKeysAndDropsTheRest) {
    auto machine = std::make_unique<Machine>();
    Keyboard& keyboard = machine->keyboard;
    // From 'a' to 'p' is sixteen keys, one more than fits. The scan code stays the same because
    // only the characters are checked.
    for (char c = 'a'; c <= 'p'; ++c) PressKey(keyboard, 0x1E, c);
    // The dropped key still counts as an event, so a waiting reader would notice it.
    EXPECT_EQ(EventCount(keyboard), 16u);
    EXPECT_EQ(TakeAll(keyboard), "abcdefghijklmno");
    // Room again after taking; the ring keeps the order across its end.
    for (char c = 'q'; c <= 'u'; ++c) PressKey(keyboard, 0x10, c);
    EXPECT_EQ(TakeAll(keyboard), "qrstu");
}

// A break is kept apart from the buffered characters: it overtakes the Enter typed before it but
// does not discard it.
TEST(Keyboard, BreakIsReportedOnceAndBeforeWaitingKeys) {
    auto machine = std::make_unique<Machine>();
    Keyboard& keyboard = machine->keyboard;
    PressKey(keyboard, ScanEnter, CharEnter);
    PressBreak(keyboard);
    EXPECT_EQ(ReadPort60(keyboard), ScanBreakRelease);
    char character = 0;
    EXPECT_EQ(TakeKey(keyboard, character), KeyTake::Break);
    EXPECT_EQ(TakeKey(keyboard, character), KeyTake::Character);
    EXPECT_EQ(character, CharEnter);
    EXPECT_EQ(TakeKey(keyboard, character), KeyTake::Empty);
}

TEST(Keyboard, WaitWithoutALiveKeyboardStallsUnlessSomethingIsNew) {
    auto machine = std::make_unique<Machine>();
    Keyboard& keyboard = machine->keyboard;
    // The caller notes the count first and passes it to the wait, so an event that arrives in
    // between is not missed.
    const unsigned before = EventCount(keyboard);
    PressKey(keyboard, ScanEsc, 0);
    WaitForKeyboardEvent(keyboard, before);  // returns at once: something happened since
    // Nothing has happened since this count and no other thread can type, so waiting would last
    // for ever; the program ends as stalled instead.
    EXPECT_EQ(ExitCodeOf([&] { WaitForKeyboardEvent(keyboard, EventCount(keyboard)); }),
              ExitStalled);
}

TEST(Keyboard, LiveWaitIsWokenByAnotherThread) {
    auto machine = std::make_unique<Machine>();
    Keyboard& keyboard = machine->keyboard;
    keyboard.live = true;
    // Taken before the thread starts. The test therefore holds whether the key arrives before or
    // during the wait, and the 20 ms only make the second more likely.
    const unsigned seen = EventCount(keyboard);
    std::thread host([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        PressKey(keyboard, ScanEnter, CharEnter);
    });
    WaitForKeyboardEvent(keyboard, seen);
    EXPECT_EQ(ReadPort60(keyboard), ScanEnter);
    // The thread uses the keyboard by reference, and destroying a std::thread that is still
    // joinable ends the process.
    host.join();
    EXPECT_NE(EventCount(keyboard), seen);
}

TEST(Keyboard, StopRequestWakesTheWaitAndEndsPortReads) {
    auto machine = std::make_unique<Machine>();
    Keyboard& keyboard = machine->keyboard;
    keyboard.live = true;
    std::thread host([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        RequestStop(keyboard);
    });
    EXPECT_EQ(ExitCodeOf([&] { WaitForKeyboardEvent(keyboard, EventCount(keyboard)); }), 0);
    host.join();
    // A program that polls the port may never enter a wait, so a stop has to end it from the port
    // read as well.
    EXPECT_EQ(ExitCodeOf([&] { ReadPort60(keyboard); }), 0);
}

// ---- Console ----

struct ConsoleFixture : testing::Test {
    // The fixture declares the stream after the machine but replaces the machine's output in
    // SetUp, before a test body runs.
    std::unique_ptr<Machine> machine = std::make_unique<Machine>();
    std::ostringstream console;
    void SetUp() override { machine->console.out = &console; }
};

using Console = ConsoleFixture;

TEST_F(Console, WriteLineEndsTheLine) {
    WriteLine(*machine, "Error installing TestDriver");
    EXPECT_EQ(console.str(), "Error installing TestDriver\n");
}

TEST_F(Console, EarlierKeysCountAndEnterEndsTheLine) {
    Keyboard& keyboard = machine->keyboard;
    for (const char c : {'x', '\b', 'y', '\r', 'z'}) PressKey(keyboard, 0x2D, c);
    ReadLine(*machine);  // not live: had it needed to wait, it would have stalled
    // The wait is announced and counted even though the Enter was already in the buffer.
    EXPECT_EQ(machine->probe.point.wait, 1);
    EXPECT_EQ(machine->probe.point.moment, Moment::WaitForEnter);
    EXPECT_EQ(TakeAll(keyboard), "z");  // keys after the Enter wait for the next line
    EXPECT_EQ(console.str(), "");
    // TakeAll removed the 'z', so this second read has nothing to work with and stalls, after
    // announcing its own wait.
    EXPECT_EQ(ExitCodeOf([&] { ReadLine(*machine); }), ExitStalled);
    EXPECT_EQ(machine->probe.point.wait, 2);
}

// Presses Enter from inside the announcement itself and does not override FeedKeys, so the key can
// come only from that moment.
struct TypeEnterAtTheWait final : Host {
    HostTraits Traits() const override { return {}; }
    void AtMoment(Machine& m, const ProbePoint& point) override {
        if (point.moment == Moment::WaitForEnter) PressKey(m.keyboard, ScanEnter, CharEnter);
    }
};

// ReadLine must look at the buffer after announcing the wait; a decision made beforehand would
// miss this key.
TEST_F(Console, KeysFedWhenTheWaitIsAnnouncedAnswerIt) {
    TypeEnterAtTheWait host;
    const AttachedHost attached(*machine, host);
    ReadLine(*machine);
    EXPECT_EQ(ReadPort60(machine->keyboard), ScanEnter);
}

TEST_F(Console, BreakOrCtrlCEndsWithCaretC) {
    struct Case {
        const char* keys;
        bool pressBreak;
    };
    // Ctrl-C counts when the read reaches it, ahead of the Enter behind it. A break wins over an
    // Enter already waiting, and also works with no keys at all.
    const Case cases[] = {{"ab\x03\r", false}, {"\r", true}, {"", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        auto fresh = std::make_unique<Machine>();
        std::ostringstream out;
        fresh->console.out = &out;
        for (const char* key = c.keys; *key != '\0'; ++key) PressKey(fresh->keyboard, 0x2E, *key);
        if (c.pressBreak) PressBreak(fresh->keyboard);
        EXPECT_EQ(ExitCodeOf([&] { ReadLine(*fresh); }), 255);
        EXPECT_EQ(out.str(), "^C\n");
    }
}

TEST_F(Console, BreakDuringALiveWait) {
    machine->keyboard.live = true;
    std::thread host([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // An ordinary key comes first and must not end the line; only the break after it does.
        PressKey(machine->keyboard, 0x1E, 'a');
        PressBreak(machine->keyboard);
    });
    EXPECT_EQ(ExitCodeOf([&] { ReadLine(*machine); }), 255);
    host.join();
    EXPECT_EQ(console.str(), "^C\n");
}

// A stop wins over an Enter that is already buffered and ends with 0 and no output, unlike a
// break, which prints ^C and gives 255.
TEST_F(Console, StopRequestEndsTheWaitWithZero) {
    PressKey(machine->keyboard, ScanEnter, CharEnter);
    RequestStop(machine->keyboard);
    EXPECT_EQ(ExitCodeOf([&] { ReadLine(*machine); }), 0);
    EXPECT_EQ(console.str(), "");
}

}  // namespace
