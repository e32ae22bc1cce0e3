#pragma once

// SDL wakes its waiting event loop by sending an event to the window over a second connection to
// the X server. One sent just before the window is destroyed can reach the server after it, and
// Xlib's default answer to that error is to end the process, even while SDL shuts down. Called
// before SDL's video starts (which keeps the handler it finds and puts it back at the end), this
// lets that one error go; every other still reaches Xlib's handler.
void ForgiveLateWakeUps();
