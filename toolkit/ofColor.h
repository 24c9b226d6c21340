// 8-bit and float colours. ofColor is what ofSetColor and the gradient take (0 to 255);
// ofFloatColor (0 to 1) is what lights and materials take. ofFloatColor(ofColor) divides by 255.
#pragma once

struct ofColor {
    unsigned char r = 255, g = 255, b = 255, a = 255;

    ofColor() = default;
    ofColor(float gray, float alpha = 255);
    ofColor(float red, float green, float blue, float alpha = 255);

    // Red, green and blue scaled, clamped to 0..255 and truncated; alpha kept.
    ofColor operator*(float factor) const;
    float getBrightness() const;  // the largest of red, green and blue
    // Scales red, green and blue so that the largest becomes `brightness`; a black colour
    // becomes grey of that brightness.
    void setBrightness(float brightness);
};

struct ofFloatColor {
    float r = 1, g = 1, b = 1, a = 1;

    ofFloatColor() = default;
    ofFloatColor(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}
    ofFloatColor(const ofColor& c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
};
