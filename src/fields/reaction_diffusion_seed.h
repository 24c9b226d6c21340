// The reaction-diffusion field's start: U near 1 and V near 0 with a little noise everywhere,
// and one small spot of both half-way between, just above the grid centre, from which the
// pattern grows.
#pragma once

class ShowRandom;

// Cells of the spot: within 4 cells of column 640, row 2400/7 (not 360).
bool inSeedSpot(int x, int y);

// Fills both arrays (fieldCells floats each) from `random`, seeded by the caller. Column by
// column, two draws per cell and two more in the spot.
void fillReactionDiffusionSeed(ShowRandom& random, float* seedU, float* seedV);
