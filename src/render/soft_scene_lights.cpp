/*
 * Builds both lights in one loop, with their differences in the branches and the shared strength
 * after them, then sets bias, resolution and filtering through ofShadow's static functions. The
 * list is only appended to, so a second call on it would leave four lights there.
 */
#include "render/soft_scene_lights.h"

void createSceneLights(std::vector<std::shared_ptr<ofLight>>& lights) {
    for (int i = 0; i < 2; ++i) {
        auto light = std::make_shared<ofLight>();
        light->enable();
        if (i == 0) {
            light->setPointLight();
            light->setPosition(-220, 250, 200);
            // Its colours come from one grey: a tenth of it, half of it, and half of it brought
            // to brightness 2.
            ofColor grey(170, 170, 170, 0);
            light->setAmbientColor(ofFloatColor(grey * 0.1f));
            light->setDiffuseColor(ofFloatColor(grey * 0.5f));
            // Must follow the ambient and diffuse colours, which take 17 and 85 from the grey of
            // 170; dimmed earlier, it would darken them too.
            grey.setBrightness(2);
            light->setSpecularColor(ofFloatColor(grey * 0.5f));
        } else {
            light->setSpotlight(60, 20);
            light->getShadow().setNearClip(200);
            light->getShadow().setFarClip(2000);
            light->setPosition(210, 330, 750);
            light->setAmbientColor(ofFloatColor(0.2f, 0.2f, 0.2f, 1));
        }
        light->getShadow().setStrength(0.2f);
        if (!light->getIsPointLight()) light->setOrientation(glm::vec3(-30, 20, 0));
        lights.push_back(light);
    }
    ofShadow::enableAllShadows();
    ofShadow::setAllShadowBias(0.07f);
    ofShadow::setAllShadowNormalBias(-4);
    ofShadow::setAllShadowDepthResolutions(1024, 1024);
    ofShadow::setAllShadowTypes(OF_SHADOW_TYPE_PCF_LOW);
}
