#pragma once

#include "renderer/scene.h"

// The solid's starting orientation: 10 degrees about y, 31 about x, 3 about z, vertex by vertex,
// always about vertex 1's current position.
void StartingOrientation(Scene& scene, const AngleTables& tables);
// One vertex's part of it, about the pivot as it stands at each of the three turns: the pivot
// itself is turned by passing its own coordinates as both.
void TurnToStart(const AngleTables& tables, Single& x, Single& y, Single& z, const Single& pivotX,
                 const Single& pivotY, const Single& pivotZ);
// The turn after every frame: 13 degrees about x, then 3 about z, about vertex 1.
void TurnSolid(Scene& scene, const AngleTables& tables);
