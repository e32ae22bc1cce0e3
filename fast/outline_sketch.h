#pragma once

#include "platform/graphics.h"
#include "renderer/scene.h"

// Sketches the face outlines as the program draws them, face by face, with one difference
// nobody can see: an edge that two faces share is traced once. Its second drawing joins the
// same two corners, and a line's pixels depend on its two ends alone, so it lights nothing new
// in the same colour; it is noted with the writes it makes.
void SketchFaceOutlines(const Scene& scene, platform::LineSketch& sketch);
