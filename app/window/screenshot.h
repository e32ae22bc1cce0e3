#pragma once

#include <string>

#include "app/headless/screen_capture.h"

// Saves the screen as a new PNG picture, exactly as the headless run saves its screens, in
// `folder` (empty: the desktop's pictures folder, see picture_folder.h). Returns the line for
// standard error: the file written, or why there is none.
std::string SaveScreenshot(const Screen& screen, const std::string& folder);
