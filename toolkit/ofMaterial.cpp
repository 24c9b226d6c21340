#include "ofMaterial.h"
#include "internal/ofLightingState.h"

void ofMaterial::setAmbientColor(const ofFloatColor& c) { ambient_ = c; }
void ofMaterial::setDiffuseColor(const ofFloatColor& c) { diffuse_ = c; }
void ofMaterial::setSpecularColor(const ofFloatColor& c) { specular_ = c; }
void ofMaterial::setShininess(float shininess) { shininess_ = shininess; }
ofFloatColor ofMaterial::getAmbientColor() const { return ambient_; }
ofFloatColor ofMaterial::getDiffuseColor() const { return diffuse_; }
ofFloatColor ofMaterial::getSpecularColor() const { return specular_; }
float ofMaterial::getShininess() const { return shininess_; }

// The mesh reads the material's values when it draws, so changes between begin and end count.
void ofMaterial::begin() const { ofSetCurrentMaterial(this); }
void ofMaterial::end() const { ofSetCurrentMaterial(nullptr); }
