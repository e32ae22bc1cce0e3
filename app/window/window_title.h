#pragma once

#include <string>
#include <string_view>

#include "app/headless/program_step.h"

// The window's title: the program's step, or for a while a notice (such as a screenshot's
// name) instead, and while a recording is made the file it goes to.
std::string WindowTitle(ProgramStep step, std::string_view notice, std::string_view recording);

// What the title says for a few seconds after F12: the saved file's name, or why there is
// none, from the line SaveScreenshot returned.
std::string ScreenshotNotice(std::string_view line);
