#include "fields/field_shader.h"
#include "fields/field_grid.h"

namespace {
constexpr int localSize = 20;
}  // namespace

void loadFieldShader(ofShader& shader, const std::string& path) {
    shader.setupShaderFromFile(GL_COMPUTE_SHADER, path);
    shader.linkProgram();
    shader.begin();
    shader.setUniform1i("NX", fieldWidth);
    shader.setUniform1i("NY", fieldHeight);
    shader.end();
}

void runFieldPass(const ofShader& shader, float dt) {
    shader.begin();
    shader.setUniform1f("dt", dt);
    shader.dispatchCompute(fieldWidth / localSize, fieldHeight / localSize, 1);
    shader.end();
}
