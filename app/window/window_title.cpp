#include "app/window/window_title.h"

#include "renderer/scene.h"

using platform::Moment;

namespace {

constexpr std::string_view Name = "crown";
// Plain ASCII: the window system may pass a title through the program's locale, which is C.
constexpr std::string_view Separator = " - ";
// Where the program ignores Esc, the ways out it does not.
constexpr std::string_view HowToLeave = "close the window or Ctrl+Break to leave";
// The waits for Enter: one before frame 1, one after every frame, then one before the figures
// and, the last, one after them.
constexpr int FiguresWait = FrameCount + 3;

std::string StepText(ProgramStep step) {
    const std::string frame =
        "frame " + std::to_string(step.number) + "/" + std::to_string(FrameCount);
    switch (step.stage) {
        case ProgramStage::Starting:
            return "press Enter to start" + std::string(Separator) + std::string(HowToLeave);
        case ProgramStage::Drawing:
            return frame + std::string(Separator) + "Esc ends the run";
        case ProgramStage::Paused:
            return frame + " paused while Enter is held";
        case ProgramStage::Waiting:
            return "press Enter for frame " + std::to_string(step.number) + std::string(Separator) +
                   std::string(HowToLeave);
        case ProgramStage::BeforeFigures:
            return std::string(step.number > 1 ? "press Enter twice" : "press Enter") +
                   " for the figures" + std::string(Separator) + std::string(HowToLeave);
        case ProgramStage::ShowingFigures:
            return "press Enter to quit";
    }
    return {};
}

}  // namespace

ProgramStep StepAt(const platform::ProbePoint& point) {
    switch (point.moment) {
        case Moment::MeshBuilt:
            return {ProgramStage::Starting, 0};
        case Moment::WaitForEnter:
            if (point.wait <= 1) return {ProgramStage::Starting, 0};
            if (point.wait <= FrameCount) return {ProgramStage::Waiting, point.wait};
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

uint32_t Packed(ProgramStep step) {
    return uint32_t{static_cast<uint8_t>(step.stage)} << 16 |
           static_cast<uint32_t>(step.number & 0xFFFF);
}

ProgramStep Unpacked(uint32_t packed) {
    return {static_cast<ProgramStage>(packed >> 16), static_cast<int>(packed & 0xFFFF)};
}

std::string WindowTitle(ProgramStep step, std::string_view notice, std::string_view recording) {
    std::string title(Name);
    title += Separator;
    title += notice.empty() ? StepText(step) : std::string(notice);
    if (!recording.empty()) {
        title += Separator;
        title += "recording ";
        title += recording;
    }
    return title;
}

std::string ScreenshotNotice(std::string_view line) {
    constexpr std::string_view Saved = "crown: screenshot ";
    constexpr std::string_view Prefix = "crown: ";
    if (line.starts_with(Saved)) {
        const std::string_view path = line.substr(Saved.size());
        return "saved " + std::string(path.substr(path.find_last_of('/') + 1));
    }
    if (line.starts_with(Prefix)) line.remove_prefix(Prefix.size());
    return std::string(line);
}
