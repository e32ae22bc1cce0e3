#pragma once

#include <cstdint>

#include "support/reals.h"

// The parts of a pixel's depth and shade that do not depend on the pixel, as plain data: the
// fast renderer's vector lanes keep them per row without taking in the renderer's code.

// One face's depth terms, in the program's extended values: the plane x + P·y + Q·z + D = 0
// seen from the camera gives
//   slope  = Q · focalLength
//   offset = ((P · cameraY + cameraX) + D) · focalLength
struct DepthTerms {
    Extended planeP;  // P
    Extended slope;
    Extended offset;
};

// The camera and the light as a hit's shading reads them.
struct ShadeTerms {
    Single inverseFocal, cameraX, cameraY, cameraZ;
    Single lightX, lightY, lightZ, lightPower;
};
