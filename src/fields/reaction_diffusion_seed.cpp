/*
 * Fills U around a base of 1 and V around 0 with slight random offsets, then overwrites a small
 * disc with bases 0.5 and 0.25.
 */
#include "fields/reaction_diffusion_seed.h"
#include "fields/field_grid.h"
#include "show_random.h"

bool inSeedSpot(int x, int y) {
    const double dy = y - 2400.0 / 7.0;
    const double dx = x - 640;
    // The radius is 4, edge excluded: in column 640 that takes rows 339 to 346.
    return dy * dy + dx * dx < 16;
}

void fillReactionDiffusionSeed(ShowRandom& random, float* seedU, float* seedV) {
    for (int x = 0; x < fieldWidth; ++x) {
        for (int y = 0; y < fieldHeight; ++y) {
            const int i = y * fieldWidth + x;
            seedU[i] = static_cast<float>(1 + 0.02 * random.nextShare());
            seedV[i] = static_cast<float>(0.02 * random.nextShare());
            // Spot cells draw two further numbers, and columns are the outer loop; changing either
            // shifts the random sequence for the cells after.
            if (inSeedSpot(x, y)) {
                seedU[i] = static_cast<float>(0.5 + 0.02 * random.nextShare());
                seedV[i] = static_cast<float>(0.25 + 0.02 * random.nextShare());
            }
        }
    }
}
