#pragma once

namespace platform {

// Mode 0: 320 x 200 pixels, one byte each, rows from the top.
constexpr int ScreenWidth = 320;
constexpr int ScreenHeight = 200;
constexpr int VisibleBytes = ScreenWidth * ScreenHeight;

// The program's own coordinates are relative to the screen centre: pixel (x + 160, y + 100).
constexpr int CentreX = ScreenWidth / 2;
constexpr int CentreY = ScreenHeight / 2;
constexpr int LeftColumn = -CentreX;                    // -160
constexpr int RightColumn = ScreenWidth - 1 - CentreX;  // 159
constexpr int TopRow = -CentreY;                        // -100
constexpr int BottomRow = ScreenHeight - 1 - CentreY;   // 99

}  // namespace platform
