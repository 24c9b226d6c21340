// What the field shaders get from the show every frame outside the soft-body windows: the
// imprint picture on image unit 7 and the uniforms.
#include "fields/imprint_schedule.h"
#include "ofApp.h"
#include "show_state.h"

namespace {
constexpr GLuint imprintUnit = 7;
}  // namespace

void ofApp::imprintSchedule() {
    // White first: a picture that GL refuses as an image leaves the white one in place.
    imprintTextures[whiteImprint].bindAsImage(imprintUnit, GL_READ_WRITE, 0, GL_FALSE, 0);
    const int picture = imprintPictureAt(showTime);
    if (picture == whiteImprint) return;
    const ofTexture& texture = picture == logoImprint ? logoTexture : imprintTextures[picture];
    texture.bindAsImage(imprintUnit, GL_READ_WRITE, 0, GL_FALSE, 0);
}

void ofApp::uploadFieldUniforms() {
    rdShader.begin();
    rdShader.setUniform1f("DA", rdDiffusionA);
    rdShader.setUniform1f("DB", rdDiffusionB);
    rdShader.setUniform1f("f", rdFeed);
    rdShader.setUniform1f("k", rdKill);
    rdShader.setUniform1f("dt", timeStep);
    rdShader.setUniform1f("t", showTime);
    rdShader.end();
    lifeShader.begin();
    lifeShader.setUniform1f("t", showTime);
    lifeShader.end();
}
