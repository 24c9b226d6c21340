/*
 * Holds the colours and shininess in plain fields and hands them to the shared lighting state as
 * one bundle in begin(); the setters store what they are given, without range checks.
 */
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

void ofMaterial::begin() const {
    const ofMaterialValues values{ambient_, diffuse_, specular_, shininess_};
    ofSetCurrentMaterial(&values);
}
// Clears the current material instead of restoring an earlier one, so begin/end pairs do not nest.
void ofMaterial::end() const { ofSetCurrentMaterial(nullptr); }
