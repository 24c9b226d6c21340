// The show's application object: every GPU resource, picture and tunable value of the show.
// Its callbacks (ofApp.cpp) run the show in a fixed order; the work of each part lives in the
// folders beside this file (fields/, audio/, softbody/, render/). The other members are
// defined in that part's <part>_app.cpp, named with each group below.
#pragma once
#include "fields/field_grid.h"
#include "fields/field_path.h"
#include "ofMain.h"
#include <memory>
#include <vector>

class CpuFields;
class CpuCompositorScreen;
constexpr int greetingCount = 22;

class ofApp : public ofBaseApp {
public:
    ofApp();
    ~ofApp() override;
    void setup() override;
    void update() override;
    void draw() override;
    void keyPressed(int key) override;

    // Fields: fields/reaction_diffusion_app.cpp, fields/smooth_life_app.cpp, and
    // fields/field_inputs_app.cpp for the imprint picture and the uniforms.
    void setupReactionDiffusion();
    void setupSmoothLife();
    void imprintSchedule();
    void uploadFieldUniforms();
    void stepReactionDiffusion();
    void stepSmoothLife();
    // Music spectrum: audio/spectrum_app.cpp.
    void updateSpectrum();
    // Frame rendering: render/compositor_app.cpp, and render/soft_scene_app.cpp for the
    // scene's lights, the scene and drawBodies, which every pass of the scene calls.
    void drawCompositor();
    void setupLights();
    void updateLights();
    void drawSoftScene();
    void drawBodies();

    // Where the fields are stepped (fields/field_path.h), chosen in setupReactionDiffusion;
    // cpuFields holds them when it is the processor.
    FieldPathRequest fieldPathRequest = FieldPathRequest::Auto;
    std::unique_ptr<CpuFields> cpuFields;
    // With the fields on the processor, the compositor too (render/compositor_app.cpp).
    std::unique_ptr<CpuCompositorScreen> cpuCompositor;
    ofTexture fieldTexture;
    ofTexture fieldTexture2;
    ofShader rdShader;
    ofBufferObject fieldBuffers[4];
    ofFbo fieldFbo;
    float seedU[fieldCells] = {};
    float seedU2[fieldCells] = {};
    float seedV[fieldCells] = {};
    float seedV2[fieldCells] = {};
    float rdFeed = 0;
    float rdKill = 0;
    float rdDiffusionA = 0;
    float rdDiffusionB = 0;
    float timeStep = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    ofSoundPlayer music;
    ofShader lifeShader;
    float lifeSeed[fieldCells] = {};
    std::unique_ptr<float[]> smoothedSpectrum;
    float* rawSpectrum = nullptr;
    int bandCount = 0;

    // Pictures and their second texture handles.
    ofImage introSlideLeft;  // "data/21.png"
    ofTexture introSlideLeftTexture;
    ofImage introSlideRight;  // "data/22.png"
    ofTexture introSlideRightTexture;
    ofImage floppyPicture;  // "data/floppy720.png", image unit 6
    ofTexture floppyTexture;
    ofImage logoPicture;  // "data/1.png", imprinted from 271 s
    ofTexture logoTexture;
    ofImage titlePicture;  // "data/44n.png"
    ofTexture titleTexture;
    ofImage closingSlide;  // "data/lewo.png"
    ofTexture closingSlideTexture;
    ofImage whitePicture;  // "data/white.png", imprintTextures[0]
    ofImage greetingPictures[greetingCount];
    ofTexture imprintTextures[greetingCount + 1];

    float frameStep = 0;
    ofEasyCam camera;
    ofMesh bodyMeshA;
    ofMesh bodyMeshB;
    ofMesh floorMesh;
    std::vector<std::shared_ptr<ofLight>> lights;
    ofColor lightColor;
    ofMaterial bodyMaterial;
    ofMaterial floorMaterial;

private:
    void beginPictureLoads();
    void finishPictureLoads();
};
