// The smooth-life field's start, written once on its first frame: two Gaussian blobs (one on
// the grid centre, a narrower one at column 600, row 382) over noise, cut to a disc of radius
// 216 cells around the centre.
#pragma once

class ShowRandom;

// Fills `seed` (fieldCells floats) from `random`, seeded by the caller: one draw per cell,
// column by column.
void fillSmoothLifeSeed(ShowRandom& random, float* seed);
