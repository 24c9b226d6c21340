// A smooth-life grid as the twins' tests start it: noise across the clamp's bounds with a
// blob of 24 around the centre, as the seed has.
#pragma once
#include "fields/field_grid.h"
#include <cmath>
#include <random>
#include <vector>

inline std::vector<float> smoothLifeNoise(unsigned seed) {
    std::vector<float> grid(fieldCells);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> noise(-0.2f, 1.3f);
    for (int y = 0; y < fieldHeight; ++y)
        for (int x = 0; x < fieldWidth; ++x) {
            const float r2 = static_cast<float>((x - 640) * (x - 640) + (y - 360) * (y - 360));
            grid[y * fieldWidth + x] = noise(random) + 24.0f * std::exp(-r2 / 32.0f);
        }
    return grid;
}
