// The size of both fields' grid: cell (x, y) at element y * fieldWidth + x, wrapping at the
// edges. Shared by the compute passes, their processor twins, the seeds and the benchmarks.
#pragma once

constexpr int fieldWidth = 1280;
constexpr int fieldHeight = 720;
constexpr int fieldCells = fieldWidth * fieldHeight;
// The compute shaders' work groups are fieldGroup x fieldGroup cells; the twins follow them.
constexpr int fieldGroup = 20;
