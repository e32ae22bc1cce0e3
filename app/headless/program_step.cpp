/*
 * Turns the probe's moments into a step that a watcher can follow, packs that step into one
 * integer and puts it into words. At a wait StepAt goes by the wait's number alone, so the ranges
 * tested there must match the order of the program's waits. StepText offers the ways out at the
 * waits before the figures, not while drawing or paused.
 */
#include "app/headless/program_step.h"

#include "renderer/scene.h"

using platform::Moment;

namespace {

// Plain ASCII: the window system may pass a title through the program's locale, which is C.
constexpr std::string_view Separator = " - ";
// The waits for Enter: one before frame 1, one after every frame, then one before the figures
// and, the last, one after them.
constexpr int FiguresWait = FrameCount + 3;

}  // namespace

ProgramStep StepAt(const platform::ProbePoint& point) {
    switch (point.moment) {
        case Moment::MeshBuilt:
            return {ProgramStage::Starting, 0};
        case Moment::WaitForEnter:
            if (point.wait <= 1) return {ProgramStage::Starting, 0};
            // Wait 1 comes before frame 1, so wait n in this range follows frame n - 1, and its
            // number is also that of the next frame: wait 2 leads to frame 2.
            if (point.wait <= FrameCount) return {ProgramStage::Waiting, point.wait};
            // Two waits are left here: FrameCount + 1 gives 2 Enters still to press, FrameCount +
            // 2 gives 1.
            if (point.wait < FiguresWait) {
                return {ProgramStage::BeforeFigures, FiguresWait - point.wait};
            }
            return {ProgramStage::ShowingFigures, 0};
        case Moment::Pause:
            return {ProgramStage::Paused, point.frame};
        case Moment::Statistics:
            return {ProgramStage::ShowingFigures, 0};
        case Moment::FrameStart:
        case Moment::FramePrepared:
        case Moment::RowStart:
        case Moment::PixelWritten:
            break;
    }
    return {ProgramStage::Drawing, point.frame};
}

// The stage sits above the low 16 bits, which hold the number, so a number outside 0 to 65535
// would not come back unchanged from Unpacked.
uint32_t Packed(ProgramStep step) {
    return uint32_t{static_cast<uint8_t>(step.stage)} << 16 |
           static_cast<uint32_t>(step.number & 0xFFFF);
}

ProgramStep Unpacked(uint32_t packed) {
    return {static_cast<ProgramStage>(packed >> 16), static_cast<int>(packed & 0xFFFF)};
}

std::string StepText(ProgramStep step, std::string_view howToLeave) {
    const std::string leave = std::string(Separator) + std::string(howToLeave);
    const std::string frame =
        "frame " + std::to_string(step.number) + "/" + std::to_string(FrameCount);
    switch (step.stage) {
        case ProgramStage::Starting:
            return "press Enter to start" + leave;
        case ProgramStage::Drawing:
            return frame + std::string(Separator) + "Esc ends the run";
        case ProgramStage::Paused:
            return frame + " paused while Enter is held";
        case ProgramStage::Waiting:
            return "press Enter for frame " + std::to_string(step.number) + leave;
        case ProgramStage::BeforeFigures:
            return std::string(step.number > 1 ? "press Enter twice" : "press Enter") +
                   " for the figures" + leave;
        case ProgramStage::ShowingFigures:
            return "press Enter to quit";
    }
    return {};
}
