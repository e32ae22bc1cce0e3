#pragma once

// Why a value computed in double may stand for the one the co-processor stores.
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

// The relative radius rho that holds, for every pixel of columns x0..x1 and rows y0..y1, the
// face's extended depth quotient around its double one; negative when the box admits none.
double DepthRadius(const FaceDepthTerms& terms, double cameraZ, int x0, int x1, int y0, int y1);
