#include "support/angles.h"

#include <bit>

namespace {

// pi / 180 to the full precision of the co-processor; the tables step by its single rounding.
constexpr Extended DegreeInRadians = ExtendedFromBits(0x3FF9, 0x8EFA351294E9C8AE);

// One turn of the pair (u, v) about (cu, cv). Every assignment to u or v is a store to the
// caller's single, so each coordinate is rounded three times: centred, turned, moved back.
void Rotate(const AngleTables& tables, Single& u, Single& v, Single cu, Single cv, int16_t angle) {
    const int index = TableIndex(angle);
    const Single c = tables.cosTable[index];
    const Single s = tables.sinTable[index];

    u = Stored(Ext(u) - Ext(cu));
    v = Stored(Ext(v) - Ext(cv));
    const Single u0 = u;
    u = Stored(Ext(u0) * Ext(c) - Ext(v) * Ext(s));
    v = Stored(Ext(u0) * Ext(s) + Ext(v) * Ext(c));  // v is still the centred value here
    u = Stored(Ext(u) + Ext(cu));
    v = Stored(Ext(v) + Ext(cv));
}

}  // namespace

void BuildAngleTables(AngleTables& tables) {
    const Single delta = Stored(DegreeInRadians);
    ExtendedBits multiples[AngleTableSize];
    for (int k = 0; k < AngleTableSize; ++k)
        multiples[k] = BitsOf(Extended(k) * Ext(delta));  // exact
    // Only the singles are stored: the coarser evaluation gives them where it is sure of them,
    // and the full one where not (at 0 and next to the quarter turns).
    uint32_t sines[AngleTableSize], cosines[AngleTableSize];
    bool decided[AngleTableSize];
    SingleSinesAndCosinesOfMultiples(BitsOf(Ext(delta)), multiples, AngleTableSize, sines, cosines,
                                     decided);
    for (int k = 0; k < AngleTableSize; ++k) {
        if (decided[k]) {
            tables.cosTable[k] = std::bit_cast<Single>(cosines[k]);
            tables.sinTable[k] = std::bit_cast<Single>(sines[k]);
            continue;
        }
        const Extended radians = Extended(k) * Ext(delta);
        Extended sine, cosine;
        SineAndCosine(radians, sine, cosine);
        tables.cosTable[k] = Stored(cosine);
        tables.sinTable[k] = Stored(sine);
    }
}

int TableIndex(int16_t angle) {
    if (angle >= 0 && angle <= 360) return angle;
    const int reduced = angle % 360;  // takes the sign of the angle
    return reduced < 0 ? reduced + 360 : reduced;
}

void RotateAboutX(const AngleTables& tables, Single& y, Single& z, Single centreY, Single centreZ,
                  int16_t angle) {
    Rotate(tables, y, z, centreY, centreZ, angle);
}

void RotateAboutY(const AngleTables& tables, Single& x, Single& z, Single centreX, Single centreZ,
                  int16_t angle) {
    Rotate(tables, x, z, centreX, centreZ, angle);
}

void RotateAboutZ(const AngleTables& tables, Single& x, Single& y, Single centreX, Single centreY,
                  int16_t angle) {
    Rotate(tables, x, y, centreX, centreY, angle);
}

bool PlaneFromPoints(Single x1, Single y1, Single z1, Single x2, Single y2, Single z2, Single x3,
                     Single y3, Single z3, Single& P, Single& Q, Single& D) {
    const Extended heightStep = Ext(y1) - Ext(y2);
    if (heightStep == 0) {
        P = Q = D = 0;
        return false;
    }
    // t eliminates P from the equations of points 2 and 3 and leaves Q.
    const Single t = Stored((Ext(y3) - Ext(y1)) / heightStep);
    const Extended qDivisor = (Ext(z1) - Ext(z3)) + (Ext(z1) - Ext(z2)) * Ext(t);
    if (qDivisor == 0) {
        P = Q = D = 0;
        return false;
    }
    Q = Stored(((Ext(x3) - Ext(x1)) + (Ext(x2) - Ext(x1)) * Ext(t)) / qDivisor);
    P = Stored(((Ext(x2) - Ext(x1)) - (Ext(z1) - Ext(z2)) * Ext(Q)) / heightStep);
    D = Stored(((-Ext(x1)) - Ext(P) * Ext(y1)) - Ext(Q) * Ext(z1));
    return true;
}
