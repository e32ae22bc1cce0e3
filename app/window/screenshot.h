#pragma once

#include <string>

#include "app/headless/picture_scale.h"
#include "app/headless/screen_capture.h"

// Saves the screen as a new PNG picture, as the headless run saves its screens but at `scale`
// (by default 4:3, as the window shows it), in `folder` (empty: the desktop's pictures folder,
// see picture_folder.h). Returns the line for standard error: the file written, or why there is
// none.
std::string SaveScreenshot(const Screen& screen, const std::string& folder,
                           PictureScale scale = MonitorScale);
