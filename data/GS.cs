#version 430
// Gray-Scott reaction-diffusion: one explicit step of U and V on the 1280 x 720 grid, which
// wraps around at its edges. Each pass also paints the field into image unit 4.
//
// Pictures: image unit 7 holds the imprint of the moment (dark ink on white). Where it is
// inked, U and V are pulled towards a state denser than the pattern ever reaches, a little
// more with every pass, so a greeting turns into solid coral letters within a few frames;
// once its window has closed the letters collapse into dark holes that the pattern around
// them grows back into. Image unit 6 holds the floppy drawing: where it is inked the kill
// rate drops a little, so the pattern grows there as a labyrinth instead of dividing spots
// and draws the disk. White (or nothing bound) has no ink and changes nothing.

layout(local_size_x = 20, local_size_y = 20, local_size_z = 1) in;

layout(std430, binding = 0) readonly buffer UCurrent { float uCurrent[]; };
layout(std430, binding = 1) writeonly buffer UNext { float uNext[]; };
layout(std430, binding = 2) readonly buffer VCurrent { float vCurrent[]; };
layout(std430, binding = 3) writeonly buffer VNext { float vNext[]; };

layout(binding = 4, rgba8) uniform writeonly image2DRect field;
layout(binding = 6, rgba8) uniform readonly image2DRect floppy;
layout(binding = 7, rgba8) uniform readonly image2DRect imprint;

uniform int NX;
uniform int NY;
uniform float DA;
uniform float DB;
uniform float f;
uniform float k;
uniform float dt;

const float imprintRate = 0.1;         // per unit of dt, at full ink
const vec2 inkState = vec2(0.15, 0.6);  // U, V of an imprinted letter: denser than any spot
const float floppyKillShift = -0.004;

// How strongly a picture's pixel is inked: 0 for white (and for nothing bound), 1 for black.
float inkOf(vec4 p) {
    float luminance = dot(p.rgb, vec3(0.299, 0.587, 0.114));
    return clamp((0.85 - luminance) * 2.0, 0.0, 1.0) * p.a;
}

// Night blue where the field is empty, teal at the edges of the pattern, cream in its
// spots and stripes, and coral only where V exceeds anything the pattern makes by itself:
// the imprinted letters.
vec3 palette(float v) {
    const vec3 empty = vec3(0.02, 0.03, 0.07);
    const vec3 edge = vec3(0.05, 0.35, 0.45);
    const vec3 pattern = vec3(0.95, 0.78, 0.50);
    const vec3 letters = vec3(1.0, 0.42, 0.32);
    vec3 c = mix(empty, edge, smoothstep(0.0, 0.14, v));
    c = mix(c, pattern, smoothstep(0.14, 0.29, v));
    return mix(c, letters, smoothstep(0.4, 0.5, v));
}

void main() {
    ivec2 p = ivec2(gl_GlobalInvocationID.xy);
    if (p.x >= NX || p.y >= NY) return;
    // Neighbour rows and columns, wrapping around the edges.
    int row = p.y * NX, up = (p.y > 0 ? p.y - 1 : NY - 1) * NX, down = (p.y < NY - 1 ? p.y + 1 : 0) * NX;
    int x = p.x, left = p.x > 0 ? p.x - 1 : NX - 1, right = p.x < NX - 1 ? p.x + 1 : 0;
    int i = row + x;

    float u = uCurrent[i];
    float v = vCurrent[i];
    // 3 x 3 Laplacian: sides 0.2, corners 0.05.
    float lapU = 0.2 * (uCurrent[row + left] + uCurrent[row + right] + uCurrent[up + x] + uCurrent[down + x])
               + 0.05 * (uCurrent[up + left] + uCurrent[up + right] + uCurrent[down + left] + uCurrent[down + right])
               - u;
    float lapV = 0.2 * (vCurrent[row + left] + vCurrent[row + right] + vCurrent[up + x] + vCurrent[down + x])
               + 0.05 * (vCurrent[up + left] + vCurrent[up + right] + vCurrent[down + left] + vCurrent[down + right])
               - v;

    float kill = k + floppyKillShift * inkOf(imageLoad(floppy, p));
    float uvv = u * v * v;
    float un = u + dt * (DA * lapU - uvv + f * (1.0 - u));
    float vn = v + dt * (DB * lapV + uvv - (kill + f) * v);

    float ink = inkOf(imageLoad(imprint, p));
    float pull = 1.0 - exp(-imprintRate * dt * ink);
    un = mix(un, inkState.x, pull);
    vn = mix(vn, inkState.y, pull);

    // The explicit step overshoots at the show's largest dt; keep it from running away.
    un = clamp(un, 0.0, 1.5);
    vn = clamp(vn, 0.0, 1.0);
    uNext[i] = un;
    vNext[i] = vn;
    imageStore(field, p, vec4(palette(vn), 1.0));
}
