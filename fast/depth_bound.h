#pragma once

// Why a value computed in double may stand for the one the co-processor stores.
//
// The chains bounded here are the renderer's DepthAt and ShadeOfHit (renderer/raycast.h), the
// one statement of a depth and of a colour: a change to either needs its bound here changed with
// it, and the lane tests, which compare every lane with them, fail until it is.
//
// Every stored value v is Stored(V), V the extended result of a short chain of operations on
// singles and small integers. The filtered path computes the same chain in double, giving v_d,
// and a radius e with |V - v_d| <= e. Rounding to single (to nearest, ties to even) is monotone,
// so when v_d - e and v_d + e round to the same single, V rounds to it too; otherwise the lane
// takes the exact path. Below, u = 2^-53 (double) and w = 2^-64 (extended) are the unit
// roundoffs: each operation's result is the exact one times (1 + d), |d| <= u (or w). The ends
// v_d -+ e are themselves rounded, by at most u·(|v_d| + e) each, so each radius below carries
// one u more than its chain needs.
//
// Exact operands. P·pixelY (24-bit significand times |y| <= 100, 7 bits), Q·focalLength (24 +
// 24 bits), pixelX·cameraZ (9 + 24 bits) and pixelX·inverseFocal (9 + 24 bits) fit double's 53
// bits and extended's 64: they are exact in both, as are the singles themselves.
//
// Depth, one face on one row. With A = P·y, S = Q·focalLength, O the extended offset
// ((P·cameraY + cameraX) + D)·focalLength and z = cameraZ (all exact values), the real numbers
//   N* = z·x + z·A − O          Dn* = x + S + A
// are what both paths approximate:
// - extended, N = ((x + A)·z) − O: three roundings, |N − N*| <= 3w·M_N·(1 + w), where
//   M_N = |z|·(|x| + |A|) + |O|; Dn = (x + S) + A: |Dn − Dn*| <= 2w·M_D·(1 + w), M_D = |x| + |S|
//   + |A|.
// - double, N_d = z·x + ((z·A) − O_d), O_d = O rounded to double: the roundings of O_d, of z·A,
//   of the difference and of the sum give |N_d − N*| <= u·(|O| + |z·A| + |z·A − O| + |N_d|)
//   <= 3u·M_N·(1 + 2u); Dn_d = x + (S + A): |Dn_d − Dn*| <= 2u·M_D·(1 + u).
// So |N − N_d| <= E_N = 4u·M_N and |Dn − Dn_d| <= E_D = 3u·M_D (3(u + w)(1 + 2u) < 3.002u; the
// spare covers the rounding of M_N and M_D themselves).
// N* and Dn* are affine in (x, y): over a box of columns and rows they keep one sign, and take
// their smallest magnitude at a corner, if their values at the four corners share a sign. At a
// corner |N_d − N*| <= E_N, so corners with |N_d| > 2·E_N all of one sign give N* that sign on the
// whole box with |N*| >= min |N_d(corner)| − E_N, and every lane then has |N_d| >= m_N =
// min |N_d(corner)| − 2·E_N (and likewise m_D). Each lane's ratio N/Dn is then
// (N_d/Dn_d)·(1 + a')/(1 + b') with |a'| <= a = E_N/m_N, |b'| <= b = E_D/m_D; the extended
// quotient adds (1 + w), the double one (1 + u). For a, b <= 2^-20 the extended quotient lies
// within relative (a + b + u + w)·(1 + 2^-17) of the double one, and the lane's interval
// v_d·(1 -+ rho) with rho = (a + b)·(1 + 2^-16) + 4u holds it after its own two roundings.
// Guards keep every value far from double's overflow and underflow (2^-500 .. 2^500), where
// the relative bounds would fail, and every quotient below 2^127 (M_N < 2^126·m_D), so that a
// decided lane is a finite single.
//
// The shading chain, for a hit at depth h (a single) on column x of row y:
// - t = h − cameraZ: one rounding in each path.
// - hitX = (x·inverseFocal)·t + cameraX, the product exact: with c = x·inverseFocal, both paths
//   are within 3u·(|c·t| + |cameraX|)·(1 + 2u) (resp. 3w) of c·(h − cameraZ) + cameraX, so the
//   radius 5u·(|c·t_d| + |cameraX|) holds the extended value; hitY the same with y.
// - distance² = (dx² + dy²) + dz², the differences of singles from the light: every term is
//   positive, so its five roundings give a relative error below 5u·(1 + 2u) (5w), and the radius
//   7u·d_d holds the extended sum.
// - shade = lightPower / distance²: one rounding each, radius 3u·q_d.
// Each radius below is the multiplier of its magnitude.
//
// A colour alone. Where only a hit's colour is wanted, its stored values need not be decided one
// by one: the chain is computed in double without rounding to single between, and one interval
// holds the shade the program stores. With s = 2^-24 (a single's unit roundoff; a single
// rounding of v is within s·|v| + 2^-150 of it), for a hit on column x with the double values
// t, a = (x·inverseFocal)·t, h = a + cameraX, dx = h − lightX (likewise y) and dz = depth − lightZ:
// - hitX lies within 5u·M of h, M = |a| + |cameraX| (above), and the stored single within
//   s·(1 + 6u)·M + 2^-150 more; the program's dx = hitX − lightX (one rounding w) then lies
//   within E = (5u + 2s + 2u)·N + 2^-149 of dx, N = |a| + |cameraX| + |lightX| + 2^-100, which
//   is at least |dx|/(1 + 2u) and at least 2^-100: so 2^-149 <= 2^-49·N, E <= c·N with
//   c = 7u + 2s + 2^-49, and the squares differ by E·(E + 2|dx|) <= k·N²,
//   k = c·(c + 2)·(1 + 2^-40): the spare covers N computed in double (two roundings) and the
//   rounding of k·N². The program's dz and the double one are one rounding each from
//   depth − lightZ: their squares differ by at most 4u·dz².
// - All three squares are positive: the program's sum and the double one are within 3w and 3u
//   (relative) of the sums of their own squares, so the program's sum lies within
//   k·(Nx² + Ny²) + 4u·(1 + 2^-50)·dz² + 4u·sum of the double one (the 1 + 2^-50 covers
//   the program's roundings of the bounded differences; k's spare covers them in k·N²). With
//   M² = Nx² + Ny² in double, a few sums and products of positive terms within 16u of the real
//   one, which K = k·(1 + 2^-40) covers, and the double dz² at most (1 + 3u)·sum, the program's
//   sum lies within E_S = K·M² + a·sum of the double one, a = 8u·(1 + 2^-49).
// - Its stored single ds is sum·(1 + e), |e| <= rho = (E_S/sum)·(1 + s) + s + 2^-50, for a sum
//   of at least 2^-100 (the 2^-50 is the absolute 2^-150's share) and of at most 2^100; the
//   latter holds for every hit, whose depth is below 2^34, where the row's constants keep each
//   difference below 2^48 (checked per row). rho <= 2^-20 holds where E_S·(1 + s) <=
//   (2^-20 − 2s)·sum, that is where M² <= C·sum, C = ((2^-20 − 2s) − a·(1 + s))/(K·(1 + s)):
//   the lanes compare the double M² with C·(1 − 2^-40) times the double sum, whose rounding
//   the 2^-40 covers.
// - The stored shade is single(lightPower/ds) (one rounding w, one s, and 2^-150 near zero),
//   so for a positive lightPower it lies within relative R = (rho + s + 2u)·(1 + 2^-18) of
//   q = lightPower/sum in double, the slack covering every product of small terms and the
//   roundings of the terms themselves.
// - The colour is Round(min(shade, 63)), monotone in the shade: where q − r and q + r, with
//   r = q·(R + 4u) + 2^-140 (the 4u for the roundings of the ends), give the same colour, so does
//   the shade between them. With 1/sum computed as q·(1/lightPower) (a few u more, in the
//   slack), r = q·(q·A + B) + 2^-140, A = E_S·(1/lightPower)·(1 + s)·(1 + 2^-18) and
//   B = (2s + 2u + 2^-50)·(1 + 2^-18) + 4u. Of q·A, the part q·a·sum·(1/lightPower)·(1 + s)·
//   (1 + 2^-18) is at most a' = a·(1 + s)·(1 + 2^-18)·(1 + 2^-40), since q·sum·(1/lightPower)
//   in double is at most (1 + u)², and it joins B: r = q·(q·M²·K' + B + a') + 2^-140 with
//   K' = K·(1/lightPower)·(1 + s)·(1 + 2^-18)·(1 + 2^-40), the last factor for the roundings of
//   K' and of M²·K'. Otherwise, or outside the bounds' conditions, the lane takes the exact
//   path.

// Per face and frame: the terms of its depth that do not depend on the pixel, in double.
struct FaceDepthTerms {
    double planeP;  // P
    double slope;   // Q · focalLength, exact
    double offset;  // the extended offset rounded to double
};

constexpr double Unit = 0x1p-53;
constexpr double HitRadius = 5 * Unit;
constexpr double DistanceRadius = 7 * Unit;
constexpr double ShadeRadius = 3 * Unit;
// The colour-alone interval's terms (see above).
constexpr double SingleUnit = 0x1p-24;
constexpr double ColourHitError = 7 * Unit + 2 * SingleUnit + 0x1p-49;  // c = E / N
constexpr double ColourHitSquare = ColourHitError * (ColourHitError + 2) * (1 + 0x1p-40);  // k
constexpr double ColourReachSpare = 1 + 0x1p-40;
constexpr double ColourReachSquare = ColourHitSquare * ColourReachSpare;  // K
constexpr double ColourReachFloor = 0x1p-100;
constexpr double ColourDepthLimit = 0x1p34;
constexpr double ColourLargestReach = 0x1p48;
constexpr double ColourSumShare = 8 * Unit * (1 + 0x1p-49);  // a
constexpr double ColourShare = 0x1p-20;                      // rho at most this
constexpr double ColourSmallestSum = 0x1p-100;
constexpr double ColourSlack = 1 + 0x1p-18;
// C, taken a little below: rho <= ColourShare where M² <= C·sum.
constexpr double ColourReachLimit =
    (ColourShare - 2 * SingleUnit - ColourSumShare * (1 + SingleUnit)) /
    (ColourReachSquare * (1 + SingleUnit)) * (1 - 0x1p-40);
// a', the sum's share of the shade's radius, which joins B.
constexpr double ColourSumShareOfRadius =
    ColourSumShare * (1 + SingleUnit) * ColourSlack * ColourReachSpare;
constexpr double ColourEndRoundings = 4 * Unit;
constexpr double ColourFloor = 0x1p-140;

// The relative radius rho that holds, for every pixel of columns x0..x1 and rows y0..y1, the
// face's extended depth quotient around its double one; negative when the box admits none.
double DepthRadius(const FaceDepthTerms& terms, double cameraZ, int x0, int x1, int y0, int y1);
