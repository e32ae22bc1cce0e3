#pragma once

#include "renderer/scene.h"

// The solid's starting orientation: 10 degrees about y, 31 about x, 3 about z, vertex by vertex,
// always about vertex 1's current position.
void StartingOrientation(Scene& scene, const AngleTables& tables);
// The turn after every frame: 13 degrees about x, then 3 about z, about vertex 1.
void TurnSolid(Scene& scene, const AngleTables& tables);
