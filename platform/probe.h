#pragma once

namespace platform {

// Moments at which the program reports its progress, like a POST-code port. Hosts watch them to
// save screens, trace the geometry or play a key script; the program never learns who listens.
enum class Moment {
    MeshBuilt,      // the solid exists
    WaitForEnter,   // a console line input begins; `wait` counts them from 1
    FrameStart,     // `frame` begins, before its first keyboard test
    Pause,          // the frame's pause for a held Enter begins
    FramePrepared,  // projection and face planes of `frame` are current
    RowStart,       // `row` (-100..99) begins, before its span lists are built
    PixelWritten,   // `pixel` counts the pixels written in the row, from 1
    Statistics,     // the two statistics lines are on screen
};

struct ProbePoint {
    Moment moment = Moment::MeshBuilt;
    int wait = 0;
    int frame = 0;
    int row = 0;
    int pixel = 0;
};

// The moments reach the attached host (see host.h), filtered by its traits.
struct Probe {
    bool pixelMoments = false;  // PixelWritten reaches the host only when asked for
    bool rowMoments = true;     // RowStart reaches it unless a host that needs none says so
    ProbePoint point;
};

}  // namespace platform
