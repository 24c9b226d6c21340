#version 430
// Gray-Scott reaction-diffusion: one explicit step of U and V on the 1280 x 720 grid, which
// wraps around at its edges. Each pass also paints the field into image unit 4.
//
// Pictures: image unit 7 holds the imprint of the moment (dark ink on white). Where it is
// inked, U and V are drawn towards the pattern's dense state, a little more with every pass,
// so a greeting appears as solid, bright letters within a few frames and, once its window has
// closed, breaks up into the pattern. Image unit 6 holds the floppy drawing: where it is inked
// the kill rate drops a little, so the pattern takes another form inside the disk's outline
// and draws the disk wherever the field has grown. White (or nothing bound) changes nothing.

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
uniform float t;

const float imprintRate = 0.06;     // per unit of dt, at full ink
const vec2 inkState = vec2(0.2, 0.45);  // U, V of an imprinted letter
const float floppyKillShift = -0.004;

// How strongly a picture's pixel is inked: 0 for white (and for nothing bound), 1 for black.
float inkOf(vec4 p) {
    float luminance = dot(p.rgb, vec3(0.299, 0.587, 0.114));
    return clamp((0.85 - luminance) * 2.0, 0.0, 1.0) * p.a;
}

vec3 palette(float u, float v) {
    // deep ink blue -> teal -> warm cream as V rises
    vec3 c0 = vec3(0.02, 0.03, 0.07);
    vec3 c1 = vec3(0.05, 0.35, 0.45);
    vec3 c2 = vec3(0.95, 0.78, 0.50);
    vec3 c3 = vec3(1.0, 0.98, 0.92);
    float s = clamp(v / 0.32, 0.0, 1.0);
    vec3 c = mix(c0, c1, smoothstep(0.0, 0.45, s));
    c = mix(c, c2, smoothstep(0.45, 0.9, s));
    c = mix(c, c3, smoothstep(0.34, 0.5, v));
    return c;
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

    un = clamp(un, 0.0, 1.5);
    vn = clamp(vn, 0.0, 1.0);
    uNext[i] = un;
    vNext[i] = vn;
    imageStore(field, p, vec4(palette(un, vn), 1.0));
}
