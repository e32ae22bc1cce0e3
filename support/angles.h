#pragma once

#include <cstdint>

#include "support/reals.h"

constexpr int AngleTableSize = 361;  // whole degrees 0..360

struct AngleTables {
    Single cosTable[AngleTableSize];
    Single sinTable[AngleTableSize];
};

void BuildAngleTables(AngleTables& tables);

// An angle indexes the tables directly when it lies in 0..360; any other angle is first
// reduced modulo 360 into 0..359, so no angle reads outside the tables.
int TableIndex(int16_t angle);

// Turn the pair (u, v), by reference, about the centre (cu, cv), by value.
void RotateAboutX(const AngleTables& tables, Single& y, Single& z, Single centreY, Single centreZ,
                  int16_t angle);
void RotateAboutY(const AngleTables& tables, Single& x, Single& z, Single centreX, Single centreZ,
                  int16_t angle);
void RotateAboutZ(const AngleTables& tables, Single& x, Single& y, Single centreX, Single centreY,
                  int16_t angle);

// The plane x + P·y + Q·z + D = 0 through three points. Returns false, and sets P, Q and D to 0,
// when a divisor is zero (the first two points at one height, or a plane parallel to the x
// axis, three collinear points included): such a plane has no form of this kind.
bool PlaneFromPoints(Single x1, Single y1, Single z1, Single x2, Single y2, Single z2, Single x3,
                     Single y3, Single z3, Single& P, Single& Q, Single& D);
