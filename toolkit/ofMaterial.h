// Surface colours for lit drawing: meshes drawn between begin() and end() are shaded per
// pixel by every enabled light, with its shadow. begin() takes the colours as they stand then.
#pragma once
#include "ofColor.h"

class ofMaterial {
public:
    void setAmbientColor(const ofFloatColor& c);
    void setDiffuseColor(const ofFloatColor& c);
    void setSpecularColor(const ofFloatColor& c);
    void setShininess(float shininess);
    ofFloatColor getAmbientColor() const;
    ofFloatColor getDiffuseColor() const;
    ofFloatColor getSpecularColor() const;
    float getShininess() const;

    void begin() const;
    void end() const;

private:
    ofFloatColor ambient_{0.2f, 0.2f, 0.2f, 1};
    ofFloatColor diffuse_{0.8f, 0.8f, 0.8f, 1};
    ofFloatColor specular_{0, 0, 0, 1};
    float shininess_ = 20;
};
