#pragma once

// The window's icon: the crown as the program draws it, WindowIconSize pixels square, RGBA, rows
// from the top. Generated at build time from a reference screen.
extern const int WindowIconSize;
extern const unsigned char WindowIcon[];
