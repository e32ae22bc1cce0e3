#include "app/answered/answered_run.h"

#include "platform/host.h"
#include "platform/machine.h"
#include "platform/scan_codes.h"
#include "renderer/driver.h"

namespace {

// The null host: no display to keep pace with, the clock frozen, and every wait answered at
// once.
class AnsweredHost final : public platform::Host {
  public:
    AnsweredHost(const RunWatch& watch, bool pixelMoments, bool rowMoments)
        : watch_(watch), pixelMoments_(pixelMoments), rowMoments_(rowMoments) {}

    platform::HostTraits Traits() const override {
        platform::HostTraits traits;
        traits.refreshPaced = false;
        traits.rowMoments = rowMoments_;
        traits.pixelMoments = pixelMoments_;
        return traits;
    }

    void AtMoment(platform::Machine& machine, const platform::ProbePoint& point) override {
        if (watch_) watch_(machine, point);
        // An Enter typed earlier answers the wait by itself, as it would at the keyboard.
        if (point.moment == platform::Moment::WaitForEnter &&
            !platform::KeyWaiting(machine.keyboard, platform::CharEnter)) {
            platform::TypeKey(machine.keyboard, platform::ScanEnter, platform::CharEnter);
        }
    }

    platform::TimeOfDay ReadClock(platform::Machine&) override { return AnsweredRunClock; }

  private:
    const RunWatch& watch_;
    bool pixelMoments_;
    bool rowMoments_;
};

}  // namespace

int RunAnswered(platform::Machine& machine, Program& program, RowCaster& caster,
                const RunWatch& watch, bool pixelMoments, bool rowMoments) {
    AnsweredHost host(watch, pixelMoments, rowMoments);
    const platform::AttachedHost attached(machine, host);
    return RunProgram(machine, program, caster);
}
