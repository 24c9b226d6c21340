/*
 * Does colour arithmetic in float and passes each result through one clamp-and-truncate step back
 * to 8 bits.
 */
#include "ofColor.h"
#include <algorithm>

namespace {
// 8-bit components are clamped and truncated, never rounded.
unsigned char toComponent(float v) { return static_cast<unsigned char>(std::clamp(v, 0.f, 255.f)); }
}  // namespace

ofColor::ofColor(float gray, float alpha)
    : r(toComponent(gray)), g(toComponent(gray)), b(toComponent(gray)), a(toComponent(alpha)) {}

ofColor::ofColor(float red, float green, float blue, float alpha)
    : r(toComponent(red)), g(toComponent(green)), b(toComponent(blue)), a(toComponent(alpha)) {}

ofColor ofColor::operator*(float factor) const {
    ofColor c = *this;
    // Each component clamps separately, so a large factor can change the hue: (200, 100, 0) times
    // 1.5 gives (255, 150, 0).
    c.r = toComponent(r * factor);
    c.g = toComponent(g * factor);
    c.b = toComponent(b * factor);
    return c;
}

float ofColor::getBrightness() const { return std::max({r, g, b}); }

void ofColor::setBrightness(float brightness) {
    // Read before r changes, so all three components share one ratio: (200, 100, 50) set to 100
    // becomes (100, 50, 25).
    const float largest = getBrightness();
    if (largest == 0) {
        r = g = b = toComponent(brightness);
        return;
    }
    // Multiply before dividing so that the largest component lands on `brightness` exactly.
    r = toComponent(r * brightness / largest);
    g = toComponent(g * brightness / largest);
    b = toComponent(b * brightness / largest);
}
