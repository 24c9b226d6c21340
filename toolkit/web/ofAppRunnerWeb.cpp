// The window of a browser page: the page's canvas with a WebGL2 context, its frames on the
// browser's animation frames, keys from the document. The page calls ofWebStart() from the
// click that also starts the sound: the app's setup() runs on the first frame after it, so the
// music and the show clock start together.
#include "ofAppRunner.h"
#include "internal/ofFrameLog.h"
#include "ofClock.h"
#include "ofFbo.h"
#include "ofGLContext.h"
#include "ofGraphics.h"
#include "ofRgbaToRgb.h"
#include "web/ofWebKeys.h"
#include "web/ofWebPage.h"
#include <emscripten.h>
#include <emscripten/html5.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Runs the app from browser callbacks, all of which share the one Runner. ofCreateWindow makes the
// context and hooks the keys, ofRunApp stores the window and app, and ofRunMainLoop hands
// frameOnAnimation to the browser. Frames do nothing until ofWebStart sets a flag; the next one
// runs setup(), and later ones go through ofRunFrame until closeRequested ends the loop. The
// window and the app must be in place before the page starts the show, because frames use both
// unchecked.
class ofAppBaseWindow {
public:
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    int width = 0;
    int height = 0;
    bool visible = true;
};

namespace {
constexpr const char* canvas = "#canvas";

struct Runner {
    std::shared_ptr<ofAppBaseWindow> window;
    std::shared_ptr<ofBaseApp> app;
    bool backgroundAuto = true;
    bool started = false;
    // Set just before setup() runs; until then the key callbacks hold keys back from the app and
    // ofExitApp skips exit().
    bool setUp = false;
    bool closeRequested = false;
    std::function<void()> afterSetup;
    std::function<void()> afterDraw;
    // Kept between captures, so reading frames of an unchanged size allocates once.
    std::vector<unsigned char> readBack;
};

Runner& runner() {
    static Runner r;
    return r;
}

// The abort keeps the [[noreturn]] promise should the forced exit come back.
[[noreturn]] void fail(const char* what, const char* detail) {
    const std::string line = std::string(what) + ": " + detail;
    ofWebShowProblem(line.c_str());
    emscripten_force_exit(1);
    std::abort();
}

// Returning true stops the browser's own action for the key; an unknown key (code 0) returns false
// and stays with the browser.
EM_BOOL keyDown(int, const EmscriptenKeyboardEvent* event, void*) {
    const int key = ofWebKeyCode(event->key, event->location);
    // A held key's repeats are consumed but not passed on, so the app gets one keyPressed per
    // press.
    if (key == 0 || event->repeat) return key != 0;
    Runner& r = runner();
    if (r.app && r.setUp) r.app->keyPressed(key);
    // The app sees Escape first. The flag only asks for the end: the next check in ofRunFrame acts
    // on it.
    if (key == OF_KEY_ESC) r.closeRequested = true;
    return EM_TRUE;
}

EM_BOOL keyUp(int, const EmscriptenKeyboardEvent* event, void*) {
    const int key = ofWebKeyCode(event->key, event->location);
    Runner& r = runner();
    if (key && r.app && r.setUp) r.app->keyReleased(key);
    return key != 0;
}

void frameOnAnimation() {
    Runner& r = runner();
    if (!r.started) return;
    if (!r.setUp) {
        r.setUp = true;
        r.app->setup();
        if (r.afterSetup) r.afterSetup();
        EM_ASM({ if (Module.onShowStarted) Module.onShowStarted(); });
        // The starting frame only sets up; the first update and draw come with the next animation
        // frame.
        return;
    }
    if (!ofRunFrame(r.afterDraw)) {
        // The loop stops before ofExitApp releases the app, since another frame would call through
        // a null pointer.
        emscripten_cancel_main_loop();
        ofExitApp();
        EM_ASM({ if (Module.onShowEnded) Module.onShowEnded(); });
    }
}
}  // namespace

// The C name and KEEPALIVE let the page's script call this although no C++ code does.
extern "C" EMSCRIPTEN_KEEPALIVE void ofWebStart() { runner().started = true; }

ofGLContext ofGetCurrentGLContext() {
    return reinterpret_cast<ofGLContext>(static_cast<intptr_t>(emscripten_webgl_get_current_context()));
}

std::shared_ptr<ofAppBaseWindow> ofCreateWindow(const ofGLWindowSettings& settings) {
    if (!EM_ASM_INT({ return typeof WebGL2RenderingContext !== 'undefined'; }))
        fail("cannot create an OpenGL context", "this browser has no WebGL2");
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // The processor composes every frame's samples itself; the canvas resolves none.
    attributes.antialias = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_TRUE;  // a capture reads the frame after it is drawn
    auto window = std::make_shared<ofAppBaseWindow>();
    // The page sizes the canvas; fullscreen scales it (ofWebGoFullscreen).
    emscripten_get_canvas_element_size(canvas, &window->width, &window->height);
    // A requested 1280x720 window resizes the canvas to that; the same request in fullscreen keeps
    // the size the page gave.
    if (settings.sizeSet && settings.windowMode != OF_FULLSCREEN) {
        window->width = settings.width;
        window->height = settings.height;
        emscripten_set_canvas_element_size(canvas, window->width, window->height);
    }
    window->visible = settings.visible;
    window->context = emscripten_webgl_create_context(canvas, &attributes);
    // Emscripten reports failure as zero or a negative handle.
    if (window->context <= 0) fail("cannot create an OpenGL context", "the page's WebGL2 context could not be made");
    emscripten_webgl_make_context_current(window->context);
    // Listening on the document means the canvas needs no keyboard focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, keyDown);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, keyUp);
    runner().window = window;
    return window;
}

void ofRunApp(std::shared_ptr<ofAppBaseWindow> window, std::shared_ptr<ofBaseApp> app) {
    Runner& r = runner();
    r.window = std::move(window);
    r.app = std::move(app);
    ofEnableAlphaBlending();
    ofSetupScreenView(r.window->width, r.window->height);
}

bool ofRunFrame(const std::function<void()>& afterDraw) {
    Runner& r = runner();
    // A request made between frames ends the show before another update; one made during this
    // frame is caught by the return below, after the frame is complete.
    if (r.closeRequested) return false;
    ofClockBeginFrame();
    const double frameBegin = ofGetElapsedTimed();
    r.app->update();
    // update() may leave another frame buffer bound, so the canvas is bound again before clearing
    // and drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ofSetupScreenView(r.window->width, r.window->height);
    if (r.backgroundAuto) ofClearToBackground();
    r.app->draw();
    if (afterDraw) afterDraw();
    // The browser shows the frame when this animation frame's callback returns.
    ofFrameLogRecord(frameBegin, ofGetElapsedTimed());
    return !r.closeRequested;
}

int ofRunMainLoop() {
    // Never returns: the browser calls frameOnAnimation on every animation frame from now on.
    emscripten_set_main_loop(frameOnAnimation, 0, 1);
    // Not reached: the last argument above makes emscripten leave this call by a JavaScript
    // exception.
    return 0;
}

void ofWebRunShow(const std::function<void()>& afterSetup, const std::function<void()>& afterDraw) {
    // Both hooks are stored before the loop starts because ofRunMainLoop does not come back.
    runner().afterSetup = afterSetup;
    runner().afterDraw = afterDraw;
    ofRunMainLoop();
}

void ofWebEndShow() { runner().closeRequested = true; }

void ofWebShowProblem(const char* line) {
    std::fprintf(stderr, "%s\n", line);
    EM_ASM({ if (Module.onShowProblem) Module.onShowProblem(UTF8ToString($0)); }, line);
}

void ofExitApp() {
    Runner& r = runner();
    if (r.app && r.setUp) r.app->exit();
    // Dropping the app makes a second call do nothing.
    r.app.reset();
}

void ofSetBackgroundAuto(bool clearEachFrame) { runner().backgroundAuto = clearEachFrame; }
bool ofGetBackgroundAuto() { return runner().backgroundAuto; }
int ofGetWindowWidth() { return runner().window ? runner().window->width : 0; }
int ofGetWindowHeight() { return runner().window ? runner().window->height : 0; }
bool ofIsWindowShown() { return runner().window && runner().window->visible; }
GLenum ofGetWindowPixelFormat() { return GL_RGBA; }
void ofHideCursor() { EM_ASM({ if (Module.canvas) Module.canvas.style.cursor = 'none'; }); }
// The browser paces the animation frames on the display's refresh.
void ofSetFrameRate(int) {}
int ofGetSwapInterval() { return 1; }
int ofGetDisplayRefreshRate() { return 0; }
GLuint ofGetScreenFramebuffer() { return 0; }
int ofGetScreenSamples() { return 1; }

// Fills `rgb` with width * height * 3 bytes, top row first; the caller provides the room.
void ofReadFramePixels(unsigned char* rgb) {
    const Runner& r = runner();
    const int w = r.window->width;
    const int h = r.window->height;
    std::vector<unsigned char>& rgba = runner().readBack;
    rgba.resize(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL returns the bottom row first, so rows are swapped: with h = 4, output row 0 comes from
    // row 3 and output row 3 from row 0.
    for (int y = 0; y < h; ++y)
        ofCopyRgbaToRgb(rgba.data() + static_cast<size_t>(h - 1 - y) * w * 4, rgb + static_cast<size_t>(y) * w * 3,
                        static_cast<size_t>(w));
}
