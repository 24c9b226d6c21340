/*
 * Computes each cell from one random draw and its distances to two centres, so the same generator
 * state gives the same field.
 */
#include "fields/smooth_life_seed.h"
#include "fields/field_grid.h"
#include "show_random.h"
#include <cmath>

void fillSmoothLifeSeed(ShowRandom& random, float* seed) {
    for (int x = 0; x < fieldWidth; ++x) {
        for (int y = 0; y < fieldHeight; ++y) {
            const int dx = x - 640;
            const int dy = y - 360;
            // Drawn even for cells the disc cuts to 0, so that each cell keeps its place in the
            // random sequence.
            const float r = random.nextShare();
            // Exponents in single precision, the sum in double, as the show was tuned.
            const float centreBlob = std::exp(-static_cast<float>(dx * dx + dy * dy) / 32.0f);
            const float sideBlob =
                std::exp(-static_cast<float>((dx + 40) * (dx + 40) + (dy - 22) * (dy - 22)) / 16.0f);
            double v = 0.81 * r + 24.0 * centreBlob + 24.0 * sideBlob;
            // A cell exactly 216 away (216 * 216 = 46656) keeps its value.
            if (dx * dx + dy * dy > 46656) v = 0;
            seed[y * fieldWidth + x] = static_cast<float>(v);
        }
    }
}
