/*
 * Sets both materials anew from the show time: only the bodies' green and blue follow it, while
 * bodies and floor share one highlight and shininess.
 */
#include "render/scene_materials.h"
#include "render/soft_scene_timeline.h"

void setSceneMaterials(ofMaterial& bodyMaterial, ofMaterial& floorMaterial, float showTime) {
    // At 252.5 s this is 0.2, a body colour of (0.7, 0.2, 0.2).
    const float b = bodyShadeAt(showTime);
    const ofFloatColor highlight(0.58f, 0.57f, 0.59f, 1);
    constexpr float shininess = 42;

    bodyMaterial.setAmbientColor(ofFloatColor(0.7f, b, b, 1));
    bodyMaterial.setDiffuseColor(ofFloatColor(0.7f, b, b, 1));
    bodyMaterial.setSpecularColor(highlight);
    bodyMaterial.setShininess(shininess);

    floorMaterial.setAmbientColor(ofFloatColor(0, 0, 0, 1));
    floorMaterial.setDiffuseColor(ofFloatColor(0, 0, 0, 1));
    floorMaterial.setSpecularColor(highlight);
    floorMaterial.setShininess(shininess);
}
