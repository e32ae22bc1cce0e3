#pragma once

#include <chrono>
#include <string_view>

#include "platform/clock.h"

namespace platform {

struct Machine;
struct ProbePoint;

// Every way the program reaches the host it runs under (a window, a headless run, the answered
// run of the checks, a web page) is declared here, and nowhere else. The program never waits for
// the host to take a picture: the screen is the machine's frame buffer and DAC, which a host
// reads at a moment below or from a thread of its own (both are made for two threads). Keys go
// the other way, by PressKey and its siblings in keyboard.h, and RequestStop ends a run.

// What a host is for the whole of a run; the machine's devices are set from it when the host is
// attached.
struct HostTraits {
    // A screen someone sees: without one the graphics kernel finds no card.
    bool display = true;
    // Keys arrive from another thread at any time (a window). Otherwise they come only from
    // FeedKeys, on the program's own thread, and a wait it leaves unanswered ends the run with
    // the stall's exit code instead of hanging.
    bool liveKeys = false;
    // The program's waits for the vertical retrace take a 70 Hz display's time; without a
    // display to keep pace with (a check, a benchmark) the beam is always in retrace.
    bool refreshPaced = true;
    // Which of the frequent moments reach AtMoment: the start of each row (200 a frame) unless a
    // host needs none, each written pixel (tens of thousands a frame) only when asked for.
    bool rowMoments = true;
    bool pixelMoments = false;
};

// A host implements what it needs; the defaults are those of a bare machine.
class Host {
  public:
    // How the machine's devices are set while this host is attached: read once, at attaching.
    virtual HostTraits Traits() const = 0;

    // The probe moments (see probe.h), on the program's thread, as they happen. The host may
    // look at the screen and the program's tables, hold the program back for a pace (through
    // SleepUntil), type keys, or end the run by throwing ProgramExit.
    virtual void AtMoment(Machine& machine, const ProbePoint& point) = 0;

    // Keys before a wait, where keys are not live: the program is about to block at a line
    // input or a pause with nothing to read, on its own thread. The host may hand over its next
    // key events (or yield until a person types one); when it brings none the run stalls.
    virtual void FeedKeys(Machine& machine);

    // Sleeping for the pace, on the program's thread: until `deadline` or a stop, whichever is
    // first. The program's retrace waits sleep here, and so do the pacers of the hosts.
    virtual void SleepUntil(Machine& machine, std::chrono::steady_clock::time_point deadline);

    // The time of day the program reads (twice a row, for the elapsed-time box): by default the
    // machine's clock, frozen or local.
    virtual TimeOfDay ReadClock(Machine& machine);

    // A line the program writes to its console: by default to the machine's console stream.
    virtual void WriteLine(Machine& machine, std::string_view text);

  protected:
    Host() = default;
    ~Host() = default;
    Host(const Host&) = default;
    Host& operator=(const Host&) = default;
};

// Attaches a host to a machine for one run: the machine's devices take the host's traits, and
// the probe, the keyboard's waits, the clock and the console reach the host. Whatever ends the
// run (its normal end, Esc, a stop, an exception) the guard's end detaches it and puts the
// devices back as they were.
class AttachedHost {
  public:
    AttachedHost(Machine& machine, Host& host);
    ~AttachedHost();
    AttachedHost(const AttachedHost&) = delete;
    AttachedHost& operator=(const AttachedHost&) = delete;

  private:
    Machine& machine_;
    Host* previous_;
    HostTraits before_;
};

// The program's side of the seam: each goes to the attached host, or where no host is attached
// does what a bare machine does.
void FeedKeys(Machine& machine);
void SleepUntil(Machine& machine, std::chrono::steady_clock::time_point deadline);
TimeOfDay ReadClock(Machine& machine);

}  // namespace platform
