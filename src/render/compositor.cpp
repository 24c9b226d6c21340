/*
 * Draws a frame in two passes: the field into an offscreen buffer, then that buffer onto the
 * screen with the overlays painted over it in order. What to show comes from plain functions of
 * the show time, so the only state carried between frames here is the buffer's contents and the
 * current drawing colour. Compositor::setup must run before the first draw; once prepareProcessor
 * has been called, draw takes the other path and leaves this buffer alone.
 */
#include "compositor.h"
#include "ofGraphics.h"
#include "compositor_timeline.h"
#include "cpu_compositor_gl.h"

namespace {
void drawFieldIntoFrameBuffer(float t, ofTexture& field, ofFbo& fieldFbo) {
    // Nothing is cleared: the drawing colour of the moment decides what shows through.
    fieldFbo.begin();
    field.setTextureMinMagFilter(GL_NEAREST, GL_NEAREST);  // enlarged texels stay sharp squares
    FieldCloseUp closeUp;
    if (closeUpAt(t, closeUp))
        field.drawSubsection(0, 0, closeUpTargetWidth, closeUpTargetHeight, closeUp.x, closeUp.y, closeUp.width,
                             closeUp.height);
    else
        field.draw(0, 0);
    fieldFbo.end();
}

// Each turn moves the origin to the screen's centre, turns, zooms and moves back. The matrices
// multiply up, so with two turns the later one acts on the picture first. The integer halves
// cancel exactly: a width of 1281 gives 640 both ways.
void applyScreenTurns(float t, int w, int h) {
    const ScreenTurns turns = screenTurnsAt(t);
    for (int i = 0; i < turns.count; ++i) {
        ofTranslate(w / 2, h / 2, 0);
        ofRotateZDeg(turns.turns[i].degrees);
        ofScale(turns.turns[i].scale, turns.turns[i].scale, 1);
        ofTranslate(-(w / 2), -(h / 2), 0);
    }
}
}  // namespace

void drawFieldCompositor(const CompositorFrame& frame) {
    const float t = frame.showTime;
    const int w = frame.screenWidth;
    const int h = frame.screenHeight;

    drawFieldIntoFrameBuffer(t, frame.field, frame.fieldFbo);

    ofPushMatrix();
    applyScreenTurns(t, w, h);
    ofClear(0, 0, 0, 255);  // what a turned or shrunken field leaves uncovered stays black
    frame.fieldFbo.draw(0, 0, w, h);
    ofPopMatrix();

    // Needed for the bars; at a height of 1080 they are 135 rows each, the lower one starting at
    // row 945.
    ofSetColor(0, 0, 0, 255);
    if (letterboxBarsAt(t)) {
        ofDrawRectangle(0, 0, w, h / 8);
        ofDrawRectangle(0, h - h / 8, w, h / 8);
    }

    const IntroSlides slides = introSlidesAt(t, w);
    if (slides.visible) {
        ofSetColor(255, 255, 255, slides.alpha);
        frame.introSlideLeft.draw(slides.leftX, 0, w, h);
        ofSetColor(255, 255, 255, slides.alpha);
        frame.introSlideRight.draw(slides.rightX, 0, w, h);
    }

    const TitleOverlay title = titleAt(t);
    if (title.visible) {
        ofSetColor(255, 255, 255, title.alpha);
        frame.title.draw(0, 0, w, h);
    }

    // The next frame's field is drawn in whatever colour is left here; without this, the bars'
    // black would tint it.
    ofSetColor(255, 255, 255, 255);
}

void Compositor::setup(int fieldWidth, int fieldHeight) {
    fieldFbo.allocate(fieldWidth, fieldHeight, GL_RGBA8, 0);
    fieldFbo.begin();
    // Field draws never clear the buffer, so this is what the first frame blends over.
    ofClear(255, 255, 255, 0);
    fieldFbo.end();
    // The compositor draws into the frame buffer and onto the screen.
    fieldFbo.begin();
    ofPrepareDrawing();
    fieldFbo.end();
    ofPrepareDrawing();
}

// Defined here, where CpuCompositorScreen is a complete type, because the unique_ptr member must
// be able to delete it.
Compositor::Compositor() = default;
Compositor::~Compositor() = default;

void Compositor::draw(float showTime, int screenWidth, int screenHeight, ofTexture& field,
                      const uint32_t* paintedField) {
    if (processor_) {
        processor_->draw(showTime, screenWidth, screenHeight, paintedField);
        return;
    }
    drawFieldCompositor({showTime, screenWidth, screenHeight, field, fieldFbo, introSlideLeft, introSlideRight, title});
}

void Compositor::prepareProcessor(int samples) {
    processor_ = std::make_unique<CpuCompositorScreen>(introSlideLeft, introSlideRight, title, samples);
}

const uint8_t* Compositor::composedFrame() const { return processor_ ? processor_->frame() : nullptr; }
