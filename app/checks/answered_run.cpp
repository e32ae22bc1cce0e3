/*
 * Drives a whole program run with nobody at the keyboard. RunAnswered freezes the clock, installs
 * OnMoment as the machine's probe callback and runs the program; the callback shows each moment to
 * the watch, then types an Enter for a wait that has none pending.
 */
#include "app/checks/answered_run.h"

#include "platform/machine.h"
#include "platform/scan_codes.h"
#include "renderer/driver.h"

namespace {

struct Answering {
    // Held by reference, so the caller's watch must live until the run is over.
    const RunWatch& watch;
};

void OnMoment(void* context, platform::Machine& machine, const platform::ProbePoint& point) {
    const Answering& answering = *static_cast<const Answering*>(context);
    if (answering.watch) answering.watch(machine, point);
    // An Enter typed earlier answers the wait by itself, as it would at the keyboard.
    if (point.moment == platform::Moment::WaitForEnter &&
        !platform::KeyWaiting(machine.keyboard, platform::CharEnter)) {
        platform::TypeKey(machine.keyboard, platform::ScanEnter, platform::CharEnter);
    }
}

}  // namespace

int RunAnswered(platform::Machine& machine, Program& program, RowCaster& caster,
                const RunWatch& watch, bool pixelMoments, bool rowMoments) {
    Answering answering{watch};
    platform::FreezeClock(machine.clock, AnsweredRunClock);
    machine.keyboard.live = false;
    machine.retrace.unpaced = true;
    machine.probe.callback = OnMoment;
    machine.probe.context = &answering;
    machine.probe.pixelMoments = pixelMoments;
    machine.probe.rowMoments = rowMoments;
    const int code = RunProgram(machine, program, caster);
    // `answering` is a local, so the probe must not keep its address after the return.
    machine.probe.callback = nullptr;
    machine.probe.context = nullptr;
    return code;
}
