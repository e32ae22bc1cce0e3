#pragma once

// How a saved picture shows the 320 x 200 screen: every screen pixel as a block of width x
// height picture pixels. A monitor showed the screen at 4:3, each pixel 1.2 times as tall as
// wide; 5 x 6 is the smallest whole block that keeps that, 1600 x 1200 in all, which a viewer
// shows as the window does. 1 x 1 is the screen as the frame buffer holds it.
struct PictureScale {
    int width = 1;
    int height = 1;
};

constexpr PictureScale ScreenScale{1, 1};
constexpr PictureScale MonitorScale{5, 6};
