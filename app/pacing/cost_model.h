#pragma once

#include <cstdint>

#include "platform/screen_geometry.h"

struct Scene;
struct MonotoneFlags;
struct SpanTables;

// One number for each of the program's own steps that a paced run prices: what the step costs
// (a CostTable) or how often a run takes it (StepCounts).
struct StepTable {
    // Once a frame.
    int64_t clear;      // ClearDevice: 64,000 bytes over the ISA bus
    int64_t counter;    // the frame counter: two numbers to text and four glyphs
    int64_t wireFrame;  // projection of 244 vertices, 732 outline segments, marker and border
    int64_t planes;     // 124 planes from three corners each, and the monotone-vertex flags
    int64_t rotation;   // all 244 vertices turned about one axis (a frame's turn is two)
    // Once a row.
    int64_t spanLists;  // 124 span lists built and sorted, without their crossings
    int64_t crossing;   // each crossing found: a 16-bit multiply and division, and its sorting
    int64_t box;        // the elapsed-time box: two clock readings, the text, the bar, the glyphs
    // Once a pixel and more for each face that reaches it.
    int64_t pixelVisit;    // the column's loop over 124 faces, dismissing empty lists
    int64_t faceTest;      // InsideSpan on a face whose list is not empty
    int64_t coveredTest;   // a covering face: its depth, with one division, and the comparison
    int64_t writtenPixel;  // the nearest hit: its point, distance, shade (a division) and write
};

// What the program's own steps cost on the machine it was written for, in clock cycles of a
// 33 MHz 486DX with its built-in co-processor and an ISA VGA card. A paced run scales these to
// the speed asked for, so only their ratios matter: they place the time of a run where the
// program spends its work, and rows across the crown take longer than empty rows.
using CostTable = StepTable;
// How often the program takes each step: per pixel steps are counted per column, faceTest per
// column and listed face, coveredTest per column and covering face.
using StepCounts = StepTable;

// The cycles that `counts` of the steps cost.
constexpr int64_t Price(const CostTable& costs, const StepCounts& counts) {
    return costs.clear * counts.clear + costs.counter * counts.counter +
           costs.wireFrame * counts.wireFrame + costs.planes * counts.planes +
           costs.rotation * counts.rotation + costs.spanLists * counts.spanLists +
           costs.crossing * counts.crossing + costs.box * counts.box +
           costs.pixelVisit * counts.pixelVisit + costs.faceTest * counts.faceTest +
           costs.coveredTest * counts.coveredTest + costs.writtenPixel * counts.writtenPixel;
}

// The rationale, term by term (486DX timings: FADD 10, FMUL 16, FDIV 73, FIST 30, FLD 3,
// FST 7 cycles; integer instructions 1 to 3 cycles; a far call and return about 30; IN from a
// port about 30; a 16-bit write to video memory over the ISA bus about 16):
// - clear: 32,000 word writes to video memory at about 16 cycles each.
// - counter: NumberToText twice (an FIST and a string each) and "n/25" through the kernel's
//   bitmap font: 64 bits a glyph, the lit ones (about a third) written through the driver.
// - wireFrame: each vertex's projection is two products, three rounds and two 32-bit
//   divisions (about 330 cycles); each of the 736 lines costs about 300 cycles of clipping and
//   set-up plus about 25 a pixel over some 20 pixels; the border adds 1,040 pixels.
// - planes: PlaneFromPoints is three divisions, five products, a dozen sums and four stores
//   (about 570 cycles with its call); the flags clear 15,500 bytes and test 732 corners.
// - rotation: per vertex two differences, four products, two sums and six stores, with the
//   call and the table look-ups, about 250 cycles.
// - spanLists: per face the call, the cursor and a sorting pass (about 40 cycles), per edge
//   the row comparisons on three table look-ups (about 20, 732 edges); crossing: IMUL and IDIV
//   on 16 bits (about 40), the append and its share of the bubble sort.
// - box: a DOS time-of-day call is about 1,500 cycles and is made twice; the rest is the
//   arithmetic, two numbers to text, a 225-pixel bar and four or five glyphs.
// - pixelVisit: the face loop's count test is about 8 cycles, 124 times a pixel.
// - faceTest: a far call with two arguments, the index into the lists and one or two
//   crossings compared.
// - coveredTest: two numerators and a denominator in extended precision (six products, six
//   sums, the integer loads), one FDIV, the store as a single and the comparison.
// - writtenPixel: the hit point (four products), DistanceSquared with six singles passed on
//   the stack, the shade's FDIV, the cap, the rounding, PlotPixel and the port read for Esc.
// Division is far dearer than addition, and the per-pixel loop over all 124 faces is what
// every pixel pays: an empty row costs about 354,000 cycles, the busiest rows across the crown
// about twelve times that. A whole run is about 6.6 billion cycles, 199 s at 33 MHz: the
// second figure of that machine is about 7,970.
constexpr CostTable PeriodCosts = {
    520'000,  // clear
    7'000,    // counter
    700'000,  // wireFrame
    110'000,  // planes
    61'000,   // rotation
    19'600,   // spanLists
    75,       // crossing
    14'000,   // box
    1'000,    // pixelVisit
    90,       // faceTest
    360,      // coveredTest
    560,      // writtenPixel
};

// The steps of a whole run, its waits answered at once, from its start to the statistics: the
// same for every run, since the scene is fixed. Counted once by a run of the renderer (a test
// counts them again) and kept, so a pace is known without running the program first.
constexpr StepCounts RunSteps = {
    25,          // clear
    25,          // counter
    25,          // wireFrame
    25,          // planes
    53,          // rotation
    5'000,       // spanLists
    270'159,     // crossing
    5'000,       // box
    1'600'000,   // pixelVisit
    42'466'560,  // faceTest
    1'513'286,   // coveredTest
    677'591,     // writtenPixel
};

constexpr int RowColumns = platform::ScreenWidth;

// The work of one row that depends on the picture: read from the program's tables at the row's
// start, with the program's own span functions.
struct RowWork {
    int crossings;      // in all 124 span lists
    int nonEmptyFaces;  // faces whose list is not empty: each pixel tests them
    // coveredUpTo[i]: covering faces summed over the first i columns (0..320).
    int32_t coveredUpTo[RowColumns + 1];
};

// Builds row y's span lists into `spans` (the host's own table, so the program's is not
// touched) from the current screen positions and monotone flags, and counts the row's work.
void MeasureRow(const Scene& scene, const MonotoneFlags& monotone, int16_t y, SpanTables& spans,
                RowWork& work);
