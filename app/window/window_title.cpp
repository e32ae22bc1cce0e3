/*
 * Joins name, step or notice, and recording into the title, and shortens a screenshot's result
 * line into such a notice.
 */
#include "app/window/window_title.h"

namespace {

constexpr std::string_view Name = "crown";
constexpr std::string_view Separator = " - ";
// Where the program ignores Esc, the ways out it does not.
constexpr std::string_view HowToLeave = "close the window or Ctrl+Break to leave";

}  // namespace

std::string WindowTitle(ProgramStep step, std::string_view notice, std::string_view recording) {
    std::string title(Name);
    title += Separator;
    title += notice.empty() ? StepText(step, HowToLeave) : std::string(notice);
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
    // Tested before Prefix, which a saved line also begins with.
    if (line.starts_with(Saved)) {
        const std::string_view path = line.substr(Saved.size());
        // "crown: screenshot /a/b.png" gives "saved b.png"; with no slash, npos + 1 wraps to 0 and
        // the whole path stays.
        return "saved " + std::string(path.substr(path.find_last_of('/') + 1));
    }
    // A failure keeps its reason: "crown: no screenshot: x" becomes "no screenshot: x".
    if (line.starts_with(Prefix)) line.remove_prefix(Prefix.size());
    return std::string(line);
}
