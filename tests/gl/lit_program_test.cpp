// The lit program as the driver sees it: the sources generated for every set of lights, and the
// programs the layer builds and binds from them.
#include "gl_test.h"
#include "internal/ofGLProgram.h"
#include "internal/ofLightingShaders.h"
#include "internal/ofLightingState.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofLight.h"
#include "ofMaterial.h"
#include "ofMesh.h"
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
// Gives back an empty string only when the stage compiles and the driver has nothing to say. A
// failed compile yields fixed text instead, so a comparison with "" catches errors and warnings
// alike.
std::string compileLog(GLenum type, const std::string& source) {
    const GLuint stage = ofCompileStage(type, source.c_str(), "lit program test");
    if (!stage) return "does not compile";
    GLint size = 0;
    glGetShaderiv(stage, GL_INFO_LOG_LENGTH, &size);
    // GL's log length counts the closing null, and is 0 when there is no log; one character at
    // least keeps the buffer usable.
    std::string log(size > 0 ? size : 1, '\0');
    glGetShaderInfoLog(stage, static_cast<GLsizei>(log.size()), nullptr, log.data());
    glDeleteShader(stage);
    // Going through c_str() cuts the string at the first null. Returned as it stands, an empty log
    // would still hold a null character and differ from "".
    return log.c_str();
}

// Every set of up to ofMaxLitLights lights, each a point or spot light with or without a shadow.
std::vector<std::vector<ofLitLight>> everyLightSet() {
    // Grown by length from the empty set: each round appends the four kinds to every set of the
    // round before. Up to two lights that makes 1 + 4 + 16 = 21 sets, and order counts, so
    // point-spot and spot-point are both there.
    std::vector<std::vector<ofLitLight>> sets{{}};
    for (size_t first = 0, count = 1; count <= static_cast<size_t>(ofMaxLitLights); ++count) {
        // Fixed before the inner loops push: [first, last) holds just the sets of count - 1
        // lights, while the vector grows behind them.
        const size_t last = sets.size();
        for (size_t s = first; s < last; ++s)
            for (int kind = 0; kind < 4; ++kind) {
                std::vector<ofLitLight> set = sets[s];
                // Bit 0 makes a spot, bit 1 adds the shadow: kind 2 is a shadowed point light,
                // kind 3 a shadowed spot.
                set.push_back({(kind & 1) != 0, (kind & 2) != 0});
                sets.push_back(set);
            }
        first = last;
    }
    return sets;
}

std::string describe(const std::vector<ofLitLight>& lights, bool asVaryings) {
    std::string text = asVaryings ? "varyings:" : "uniforms:";
    for (const ofLitLight& l : lights) text += std::string(" ") + (l.spot ? "spot" : "point") + (l.shadowed ? "+shadow" : "");
    return text;
}

using LitProgramSources = GlTest;

TEST_F(LitProgramSources, EveryLightSetCompilesWithoutAWordFromTheCompiler) {
    GLint outputs = 0;
    glGetIntegerv(GL_MAX_VERTEX_OUTPUT_COMPONENTS, &outputs);
    int varyingForms = 0;
    for (const std::vector<ofLitLight>& lights : everyLightSet())
        for (const bool asVaryings : {true, false}) {
            // A limit of 0 outputs leaves no room for varyings and forces the uniform form; the
            // driver's own limit lets the generator choose.
            const ofLitProgramSource source =
                ofLitProgramSourceFor(lights.data(), static_cast<int>(lights.size()), asVaryings ? outputs : 0);
            const bool flat = source.fragment.find("flat in") != std::string::npos;
            if (asVaryings && !flat) continue;  // too many values for the varyings: the same as uniforms
            varyingForms += flat;
            SCOPED_TRACE(describe(lights, asVaryings));
            EXPECT_EQ(compileLog(GL_VERTEX_SHADER, source.vertex), "");
            EXPECT_EQ(compileLog(GL_FRAGMENT_SHADER, source.fragment), "");
        }
    // Without this the test would pass even if every set had fallen back to uniforms and no
    // varying form was ever compiled.
    EXPECT_GT(varyingForms, 0);
}

// Lights of the given kinds over a lit box, drawn into a small target; the lit program that
// drew it is left current.
class LitProgram : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        target.allocate(16, 16, GL_RGBA8);
        ofShadow::enableAllShadows();
        ofShadow::setAllShadowDepthResolutions(16, 16);
    }

    // Replaces the lights of an earlier call. The shadowed flag is not handed to the light: it is
    // kept for drawLit(), which runs depth passes for the flagged lights alone.
    void makeLights(const std::vector<ofLitLight>& kinds) {
        lights.clear();
        for (const ofLitLight& kind : kinds) {
            auto light = std::make_unique<ofLight>();
            light->enable();
            if (kind.spot)
                light->setSpotlight(60, 2);
            else
                light->setPointLight();
            light->setPosition(0, 100, 0);
            // A light looks along -z; turned by -90 degrees about x it looks down -y, from 100
            // above onto the box at the origin.
            light->setOrientation(glm::vec3(-90, 0, 0));
            lights.push_back({std::move(light), kind.shadowed});
        }
    }

    // The depth passes of the shadowed lights, then the box lit; returns the program it was lit by.
    GLuint drawLit() {
        target.begin();
        // Needed by the shadow passes as well as the lit one: GL writes no depth while the depth
        // test is off.
        ofEnableDepthTest();
        for (const Light& light : lights) {
            if (!light.shadowed) continue;
            for (int j = 0; j < light.light->getNumShadowDepthPasses(); ++j) {
                light.light->beginShadowDepthPass(j);
                box.draw();
                light.light->endShadowDepthPass(j);
            }
        }
        material.begin();
        box.draw();
        material.end();
        ofDisableDepthTest();
        // Asked after material.end(), which leaves the lit program current. With no program
        // current GL answers 0, which the tests check for.
        GLint program = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        target.end();
        return static_cast<GLuint>(program);
    }

    struct Light {
        std::unique_ptr<ofLight> light;
        bool shadowed;
    };
    std::vector<Light> lights;
    ofFbo target;
    ofMaterial material;
    ofMesh box = ofMesh::box(20, 20, 20);
};

bool isSamplerType(GLenum type) {
    return type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW || type == GL_SAMPLER_CUBE ||
           type == GL_SAMPLER_CUBE_SHADOW;
}

// Each texture unit the program's samplers name, with the sampler types that name it.
std::map<GLint, std::vector<GLenum>> samplerUnits(GLuint program) {
    std::map<GLint, std::vector<GLenum>> units;
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLuint u = 0; u < static_cast<GLuint>(count); ++u) {
        char name[256] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, u, sizeof name, nullptr, &size, &type, name);
        if (!isSamplerType(type)) continue;
        std::string base = name;
        // GL reports an array of samplers as one uniform named with a trailing "[0]" and its
        // element count in size. The bare name lets the loop below ask for each element, since
        // each can name its own unit.
        base = base.substr(0, base.find('['));
        for (int e = 0; e < size; ++e) {
            GLint unit = -1;
            glGetUniformiv(program, glGetUniformLocation(program, (base + "[" + std::to_string(e) + "]").c_str()), &unit);
            units[unit].push_back(type);
        }
    }
    return units;
}

// GL refuses to draw when two samplers of different types point at one texture unit, so shadow
// maps, cube maps and plain textures have to be kept apart, even those a given set of lights
// leaves without a picture.
TEST_F(LitProgram, SamplersOfDifferentTypesNeverShareAUnit) {
    const ofLitLight point{false, false}, spot{true, false}, shadowedPoint{false, true}, shadowedSpot{true, true};
    const std::vector<std::vector<ofLitLight>> sets = {
        {shadowedPoint},
        {shadowedSpot},
        {point, shadowedSpot},
        {spot, shadowedPoint, shadowedSpot},
        {shadowedSpot, shadowedPoint, shadowedSpot, shadowedPoint},
    };
    int samplersSeen = 0;
    for (const std::vector<ofLitLight>& set : sets) {
        makeLights(set);
        // -1 lifts the limit, so varyings are used where they fit; 0 forces uniforms. The two
        // forms are separate programs, each with sampler units of its own.
        for (const int limit : {-1, 0}) {
            SCOPED_TRACE(describe(set, limit < 0));
            ofLimitLitVaryings(limit);
            const GLuint program = drawLit();
            ASSERT_NE(program, 0u);
            for (const auto& [unit, types] : samplerUnits(program)) {
                SCOPED_TRACE("unit " + std::to_string(unit));
                samplersSeen += static_cast<int>(types.size());
                for (GLenum type : types) EXPECT_EQ(type, types.front());
            }
            // Validation judges the program against the GL state of the moment, sampler units
            // included, so it comes after a draw has set them.
            glValidateProgram(program);
            GLint valid = GL_FALSE;
            glGetProgramiv(program, GL_VALIDATE_STATUS, &valid);
            EXPECT_EQ(valid, GL_TRUE);
        }
    }
    // The limit outlives the test, and ChangingTheVaryingLimitKeepsTheProgramsInUse takes its
    // first draw to be made without one.
    ofLimitLitVaryings(-1);
    EXPECT_GT(samplersSeen, 0);
}

TEST_F(LitProgram, EveryUniformNameTheLayerAsksForIsOneTheProgramHas) {
    // A shadowed spot and a shadowed point light read every value there is.
    makeLights({{true, true}, {false, true}});
    // Values passed as varyings would not be looked up as uniforms in the same way, so the uniform
    // form is the one to ask.
    ofLimitLitVaryings(0);
    const GLuint program = drawLit();
    ofLimitLitVaryings(-1);
    ASSERT_NE(program, 0u);
    for (int u = 0; u < ofLitUniformCount; ++u) {
        const ofLitUniform uniform = static_cast<ofLitUniform>(u);
        SCOPED_TRACE(ofLitUniformName(uniform, 0));
        // Index 0 is the spot and index 1 the point light. The linker drops uniforms nothing
        // reads, so a value only one kind uses may have a location at just one index; -1 at both
        // means the name is wrong or unused.
        EXPECT_TRUE(glGetUniformLocation(program, ofLitUniformName(uniform, 0).c_str()) >= 0 ||
                    glGetUniformLocation(program, ofLitUniformName(uniform, 1).c_str()) >= 0);
    }
    for (const ofMeshUniform uniform :
         {ofMeshUniform::model, ofMeshUniform::normalMatrix, ofMeshUniform::viewProjection, ofMeshUniform::clipPlane})
        EXPECT_GE(glGetUniformLocation(program, ofMeshUniformName(uniform)), 0) << ofMeshUniformName(uniform);
}

TEST_F(LitProgram, ChangingTheVaryingLimitKeepsTheProgramsInUse) {
    makeLights({{false, true}, {true, false}});
    const GLuint asVaryings = drawLit();
    ofLimitLitVaryings(0);
    GLint deleted = GL_TRUE;
    // Deleting a program that is still current only flags it until another replaces it; the flag
    // shows such a deletion while the name still works.
    glGetProgramiv(asVaryings, GL_DELETE_STATUS, &deleted);
    ASSERT_EQ(deleted, GL_FALSE);
    // The 2D drawing puts back the program it found current: one deleted meanwhile is a GL error.
    target.begin();
    ofDrawRectangle(0, 0, 4, 4);
    target.end();
    const GLuint asUniforms = drawLit();
    EXPECT_NE(asUniforms, asVaryings);
    ofLimitLitVaryings(-1);
    // The same name again shows that the first program was kept and found, not built anew.
    EXPECT_EQ(drawLit(), asVaryings);
    glGetProgramiv(asUniforms, GL_DELETE_STATUS, &deleted);
    EXPECT_EQ(deleted, GL_FALSE);
}
}  // namespace
