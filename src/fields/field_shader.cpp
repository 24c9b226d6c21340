/*
 * Prepares a compute program once with the grid size, then dispatches it with a new time step per
 * pass.
 */
#include "fields/field_shader.h"
#include "fields/field_grid.h"

void loadFieldShader(ofShader& shader, const std::string& path) {
    shader.setupShaderFromFile(GL_COMPUTE_SHADER, path);
    shader.linkProgram();
    shader.begin();
    // The program keeps these values after end(), so a pass sets nothing but "dt".
    shader.setUniform1i("NX", fieldWidth);
    shader.setUniform1i("NY", fieldHeight);
    shader.end();
}

void runFieldPass(const ofShader& shader, float dt) {
    shader.begin();
    shader.setUniform1f("dt", dt);
    shader.dispatchCompute(fieldWidth / fieldGroup, fieldHeight / fieldGroup, 1);
    shader.end();
}
