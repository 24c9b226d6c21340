#version 430
// Smooth-life (Rafler's continuous Game of Life): one step of a state in [0, 1] on the
// 1280 x 720 grid, which wraps around at its edges. A cell sees the mean of its inner disc
// (radius 3) and of the ring around it (radius 3 to 9); a smooth sigmoid rule turns the two
// into growth or decay. Each pass also paints the field into image unit 4.
//
// To stay cheap, a work group loads its 20 x 20 cells and their 9-cell margin once into
// shared memory and sums each row of that tile cumulatively; a disc is then two reads per
// row it spans (52 reads per cell instead of 253).

layout(local_size_x = 20, local_size_y = 20, local_size_z = 1) in;

layout(std430, binding = 0) readonly buffer StateCurrent { float current[]; };
layout(std430, binding = 1) writeonly buffer StateNext { float next[]; };

layout(binding = 4, rgba8) uniform writeonly image2DRect field;

uniform int NX;
uniform int NY;
uniform float dt;

const int group = 20;
const int margin = 9;                  // outer radius
const int tileSize = group + 2 * margin;
// Half-widths of the discs' rows, |dy| = 0, 1, 2, ...: radius 9 and radius 3.
const int outerSpan[margin + 1] = int[](9, 8, 8, 8, 8, 7, 6, 5, 4, 0);
const int innerSpan[4] = int[](3, 2, 2, 0);
const float outerCells = 253.0;
const float innerCells = 29.0;

// Birth and survival intervals of the ring's filling, and the sigmoids' widths.
const float birthLow = 0.257, birthHigh = 0.336;
const float survivalLow = 0.365, survivalHigh = 0.549;
const float ringWidth = 0.028, discWidth = 0.147;

// rowSums[r][c + 1] is the sum of the tile's row r from column 0 to c.
shared float rowSums[tileSize][tileSize + 1];

float sigmoid(float x, float a, float width) {
    return 1.0 / (1.0 + exp(-(x - a) * 4.0 / width));
}

float interval(float x, float a, float b) {
    return sigmoid(x, a, ringWidth) * (1.0 - sigmoid(x, b, ringWidth));
}

// Growth towards 1 where the ring's filling n lies in the interval chosen by the disc's m.
float transition(float n, float m) {
    float alive = sigmoid(m, 0.5, discWidth);
    return interval(n, mix(birthLow, survivalLow, alive), mix(birthHigh, survivalHigh, alive));
}

float rowSpan(int row, int column, int halfWidth) {
    return rowSums[row][column + halfWidth + 1] - rowSums[row][column - halfWidth];
}

// The reaction-diffusion field's colours, so the two phases meet: night blue for empty cells, teal where the ring
// around a cell is filling, cream for living cells.
vec3 palette(float s, float n) {
    const vec3 empty = vec3(0.02, 0.03, 0.07);
    const vec3 edge = vec3(0.05, 0.35, 0.45);
    const vec3 alive = vec3(0.95, 0.78, 0.50);
    const vec3 core = vec3(1.0, 0.98, 0.92);
    vec3 c = mix(empty, edge, smoothstep(0.0, 0.4, max(s, n)));
    c = mix(c, alive, smoothstep(0.35, 0.8, s));
    return mix(c, core, smoothstep(0.85, 1.0, s));
}

void main() {
    ivec2 origin = ivec2(gl_WorkGroupID.xy) * group - margin;
    int local = int(gl_LocalInvocationIndex);

    for (int j = local; j < tileSize * tileSize; j += group * group) {
        int r = j / tileSize, c = j - r * tileSize;
        int y = origin.y + r, x = origin.x + c;
        y = y < 0 ? y + NY : (y >= NY ? y - NY : y);
        x = x < 0 ? x + NX : (x >= NX ? x - NX : x);
        rowSums[r][c + 1] = clamp(current[y * NX + x], 0.0, 1.0);
    }
    barrier();
    if (local < tileSize) {
        float sum = 0.0;
        rowSums[local][0] = 0.0;
        for (int c = 1; c <= tileSize; ++c) {
            sum += rowSums[local][c];
            rowSums[local][c] = sum;
        }
    }
    barrier();

    ivec2 l = ivec2(gl_LocalInvocationID.xy) + margin;
    float outer = rowSpan(l.y, l.x, outerSpan[0]);
    for (int dy = 1; dy <= margin; ++dy)
        outer += rowSpan(l.y - dy, l.x, outerSpan[dy]) + rowSpan(l.y + dy, l.x, outerSpan[dy]);
    float inner = rowSpan(l.y, l.x, innerSpan[0]);
    for (int dy = 1; dy <= 3; ++dy)
        inner += rowSpan(l.y - dy, l.x, innerSpan[dy]) + rowSpan(l.y + dy, l.x, innerSpan[dy]);
    float m = inner / innerCells;
    float n = (outer - inner) / (outerCells - innerCells);

    ivec2 p = ivec2(gl_GlobalInvocationID.xy);
    int i = p.y * NX + p.x;
    float s = clamp(current[i], 0.0, 1.0);
    float sn = clamp(s + dt * (2.0 * transition(n, m) - 1.0), 0.0, 1.0);
    next[i] = sn;
    imageStore(field, p, vec4(palette(sn, n), 1.0));
}
