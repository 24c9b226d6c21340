#include "ofAppRunner.h"
#include "ofClock.h"
#include "internal/ofFrameLimiter.h"
#include "internal/ofFrameLog.h"
#include "internal/ofGLDebug.h"
#include "internal/ofGLRequirements.h"
#include "ofFbo.h"
#include "ofGLContext.h"
#include "ofGraphics.h"
#include "ofRgbaToRgb.h"
#include "internal/ofKeyMap.h"
#include "internal/ofTrace.h"
#include "internal/ofVideoDriver.h"
#include "internal/ofWindowPlace.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "ofGL.h"
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class ofAppBaseWindow {
public:
    SDL_Window* window = nullptr;
    ofGLContext context = nullptr;
    int width = 0;
    int height = 0;

    ~ofAppBaseWindow() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

namespace {
void deliverKeyPress(int key);

struct Runner {
    std::shared_ptr<ofAppBaseWindow> window;
    std::shared_ptr<ofBaseApp> app;
    ofFrameLimiter limiter;
    ofSwapWatch swapWatch;
    int swapInterval = 0;   // what the driver granted: 0 none, 1 vertical blank, -1 adaptive
    int refreshRateHz = 0;  // of the window's display; 0 when unknown
    bool backgroundAuto = true;
    ofKeyPresses keys{deliverKeyPress};
    bool closeRequested = false;
    std::vector<unsigned char> readBack;  // ofReadFramePixels' RGBA rows
    std::unique_ptr<ofFbo> hiddenScreen;  // a hidden window's frames
    int screenSamples = 0;  // measured on first asking
};

Runner& runner() {
    static Runner r;
    return r;
}

[[noreturn]] void fail(const char* what, const char* detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail);
    std::exit(1);
}

// What the current context lacks of what the layer calls; empty when nothing.
std::string missingGLFeatures() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    std::vector<std::string> extensions;
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i)
        if (const GLubyte* name = glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)))
            extensions.emplace_back(reinterpret_cast<const char*>(name));
    return ofMissingGLFeatures(version ? version : "", extensions);
}

void sleepUntil(double when) {
    // Sleep most of the wait, then spin the last stretch: sleeps overshoot by up to a
    // millisecond or two on an idle desktop.
    for (;;) {
        const double left = when - ofGetElapsedTimed();
        if (left <= 0) return;
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.0015) * 1000));
    }
}

void deliverKeyPress(int key) {
    Runner& r = runner();
    if (FILE* line = ofTraceBegin("key")) {
        std::fprintf(line, " %d", key);
        ofTraceEnd(line);
    }
    if (r.app) r.app->keyPressed(key);
    if (key == OF_KEY_ESC) r.closeRequested = true;
}

int displayRefreshRate(SDL_Window* window) {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

ofDisplayReadings readDisplay(int display) {
    ofDisplayReadings readings;
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display, &bounds) == 0) {
        readings.boundsRead = true;
        readings.bounds = {bounds.x, bounds.y, bounds.w, bounds.h};
    }
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0) {
        readings.modeRead = true;
        readings.modeWidth = mode.w;
        readings.modeHeight = mode.h;
    }
    return readings;
}

// Present on the vertical blank, adaptively where the driver offers it (a late frame is shown
// at once instead of a whole refresh later). Returns the interval granted.
int presentOnVerticalBlank() {
    if (SDL_GL_SetSwapInterval(-1) == 0) return -1;
    if (SDL_GL_SetSwapInterval(1) == 0) return 1;
    SDL_GL_SetSwapInterval(0);
    return 0;
}

void handleEvents() {
    Runner& r = runner();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        r.keys.event(e);
        switch (e.type) {
        case SDL_QUIT: r.closeRequested = true; break;
        case SDL_KEYUP:
            if (r.app) r.app->keyReleased(ofKeyFromKeyDown(e.key.keysym.sym, e.key.keysym.scancode));
            break;
        case SDL_WINDOWEVENT:
            if (!r.window) break;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                SDL_GL_GetDrawableSize(r.window->window, &r.window->width, &r.window->height);
            if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                r.refreshRateHz = displayRefreshRate(r.window->window);
            break;
        default: break;
        }
    }
}
void setContextAttributes(const ofGLWindowSettings& settings) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, settings.glVersionMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, settings.glVersionMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG |
                                                  (ofGLDebugRequested() ? SDL_GL_CONTEXT_DEBUG_FLAG : 0));
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

// Opens the window and its context with `samples` of multisampling where the driver offers
// it, a plain buffer otherwise; leaves both null when neither can be made.
void openWithSamples(ofAppBaseWindow& window, const ofGLWindowSettings& settings, const ofWindowRect& place, Uint32 flags,
                     int samples) {
    for (int s : {samples, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, s > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, s);
        window.window = SDL_CreateWindow(settings.title.c_str(), place.x, place.y, place.w, place.h, flags);
        if (window.window) window.context = SDL_GL_CreateContext(window.window);
        if (window.context) return;
        if (window.window) SDL_DestroyWindow(window.window);
        window.window = nullptr;
        if (s == 0) return;
    }
}

// The renderer's name (GL_RENDERER) for a window of these settings, read in a child process
// from a hidden window of its own: the program's only window is then the one it keeps, which
// tools that find a program's window by its process id rely on. Empty where it cannot be read.
// Call before SDL opens anything in this process: the child opens SDL on its own.
std::string rendererInChildProcess(const ofGLWindowSettings& settings) {
    int channel[2];
    if (pipe(channel) != 0) return "";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) _exit(1);
        setContextAttributes(settings);
        SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (probe && SDL_GL_CreateContext(probe)) {
            const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
            if (name && write(channel[1], name, std::strlen(name)) < 0) _exit(1);
        }
        _exit(0);  // no exit handlers: they belong to the parent
    }
    close(channel[1]);
    std::string name;
    char chunk[256];
    for (ssize_t n; child > 0 && (n = read(channel[0], chunk, sizeof chunk)) > 0;) name.append(chunk, static_cast<size_t>(n));
    close(channel[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    return name;
}

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Opens SDL's video. A window meant to be seen waits for a named display that does not answer
// for a moment (an X server resetting as the renderer probe's child leaves it, on a busy machine
// for a second or more) rather than playing in no window; one that still does not answer after
// ten seconds ends the program with SDL's reason.
void openVideo(bool visible) {
    const char* askedFor = std::getenv("SDL_VIDEODRIVER");
    const bool displayNamed = isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
    for (int attempt = 1;; ++attempt) {
        const bool opened = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        const ofVideoDriverVerdict verdict = ofJudgeVideoDriver(
            {opened, visible, opened ? SDL_GetCurrentVideoDriver() : nullptr, askedFor, displayNamed});
        if (verdict == ofVideoDriverVerdict::Use) return;
        if (verdict == ofVideoDriverVerdict::GiveUp || attempt == 100) {
            if (opened) fail("cannot open a window", "the display does not answer");
            fail("cannot open a window", SDL_GetError());
        }
        if (opened) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        SDL_Delay(100);
    }
}
}  // namespace

std::shared_ptr<ofAppBaseWindow> ofCreateWindow(const ofGLWindowSettings& settings) {
    const int rendererSamples =
        settings.samplesForRenderer ? settings.samplesForRenderer(rendererInChildProcess(settings)) : 0;
    openVideo(settings.visible);

    setContextAttributes(settings);

    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    ofWindowRect place = {SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, settings.width, settings.height};
    if (settings.windowMode == OF_FULLSCREEN) {
        // The default monitor's own rectangle, whatever size was asked for: with no window
        // manager to enlarge and place a fullscreen window, it would keep the requested size
        // and might cover the screen partly or with the wrong part.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
        place = ofPlaceFullscreenWindow(readDisplay(0), settings.width, settings.height);
    }

    auto window = std::make_shared<ofAppBaseWindow>();
    const int samples = settings.samplesForRenderer ? std::min(settings.numSamples, rendererSamples) : settings.numSamples;
    openWithSamples(*window, settings, place, flags, samples);
    if (!window->context) fail("cannot create an OpenGL context", SDL_GetError());
    SDL_GL_MakeCurrent(window->window, window->context);
    const std::string missing = missingGLFeatures();
    if (!missing.empty()) fail("cannot use this OpenGL driver", missing.c_str());

    ofGLDebugInstall();
    Runner& r = runner();
    // A hidden window (an offscreen renderer, a benchmark) shows nothing, so it need not wait.
    r.swapInterval = settings.visible ? presentOnVerticalBlank() : (SDL_GL_SetSwapInterval(0), 0);
    r.refreshRateHz = displayRefreshRate(window->window);
    SDL_GL_GetDrawableSize(window->window, &window->width, &window->height);
    r.window = window;
    r.screenSamples = 0;
    r.hiddenScreen.reset();
    if (!settings.visible) {
        r.hiddenScreen = std::make_unique<ofFbo>();
        r.hiddenScreen->allocate(window->width, window->height, GL_RGBA8, 0);
    }
    return window;
}

void ofRunApp(std::shared_ptr<ofAppBaseWindow> window, std::shared_ptr<ofBaseApp> app) {
    Runner& r = runner();
    r.window = std::move(window);
    r.app = std::move(app);
    ofEnableAlphaBlending();
    ofSetupScreenView(r.window->width, r.window->height);
    r.app->setup();
}

bool ofRunFrame(const std::function<void()>& afterDraw) {
    Runner& r = runner();
    handleEvents();
    if (r.closeRequested) return false;
    if (!ofClockIsVirtual()) {
        const ofFramePacing pacing =
            ofChooseFramePacing(r.swapInterval, r.refreshRateHz, r.limiter.getFrameRate(), r.swapWatch.swapsWait());
        if (pacing.limiterWaits) sleepUntil(r.limiter.nextFrameStart(ofGetElapsedTimed()) - pacing.wakeEarly);
    }
    ofClockBeginFrame();
    const double frameBegin = ofGetElapsedTimed();

    r.app->update();

    glBindFramebuffer(GL_FRAMEBUFFER, ofGetScreenFramebuffer());
    ofSetupScreenView(r.window->width, r.window->height);
    if (r.backgroundAuto) ofClearToBackground();
    r.app->draw();
    if (afterDraw) afterDraw();
    const double swapCalled = ofGetElapsedTimed();
    SDL_GL_SwapWindow(r.window->window);
    if (!ofClockIsVirtual()) r.swapWatch.frameShown(swapCalled, ofGetElapsedTimed(), r.refreshRateHz);
    ofFrameLogRecord(frameBegin, ofGetElapsedTimed());
    return !r.closeRequested;
}

void ofSetBackgroundAuto(bool clearEachFrame) { runner().backgroundAuto = clearEachFrame; }
bool ofGetBackgroundAuto() { return runner().backgroundAuto; }

int ofRunMainLoop() {
    while (ofRunFrame()) {
    }
    ofExitApp();
    return 0;
}

void ofExitApp() {
    Runner& r = runner();
    if (r.app) r.app->exit();
    r.app.reset();  // its GL resources go while the context still exists
    r.hiddenScreen.reset();
    r.window.reset();
}

GLuint ofGetScreenFramebuffer() {
    const Runner& r = runner();
    return r.window && r.hiddenScreen ? r.hiddenScreen->getId() : 0;
}

int ofGetScreenSamples() {
    Runner& r = runner();
    if (r.screenSamples) return r.screenSamples;
    if (!r.window || ofGetScreenFramebuffer()) return r.screenSamples = 1;
    // A rectangle half a pixel wide over black in the window's corner, read back.
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const ofViewState view = ofGetViewState();
    ofSetupScreenView(r.window->width, r.window->height);
    const glm::vec4 colour = ofGetCurrentColor();
    ofClear(0, 0, 0, 255);
    ofSetColor(255, 255, 255, 255);
    ofDrawRectangle(0, 0, 0.45f, 1);  // covers two of the four standard samples, not the centre
    ofSetColor(static_cast<int>(std::lround(colour.r * 255)), static_cast<int>(std::lround(colour.g * 255)),
               static_cast<int>(std::lround(colour.b * 255)), static_cast<int>(std::lround(colour.a * 255)));
    unsigned char corner[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(0, r.window->height - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner);
    ofClear(0, 0, 0, 255);
    ofSetViewState(view);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    return r.screenSamples = corner[0] > 64 && corner[0] < 192 ? 4 : 1;
}

ofGLContext ofGetCurrentGLContext() { return SDL_GL_GetCurrentContext(); }
bool ofIsWindowShown() { return !(SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_HIDDEN); }
GLenum ofGetWindowPixelFormat() { return GL_BGRA; }

int ofGetWindowWidth() { return runner().window ? runner().window->width : 0; }
int ofGetWindowHeight() { return runner().window ? runner().window->height : 0; }
void ofHideCursor() { SDL_ShowCursor(SDL_DISABLE); }
void ofSetFrameRate(int framesPerSecond) { runner().limiter.setFrameRate(framesPerSecond); }
int ofGetSwapInterval() { return runner().swapInterval; }
int ofGetDisplayRefreshRate() { return runner().refreshRateHz; }

void ofReadFramePixels(unsigned char* rgb) {
    const Runner& r = runner();
    const int w = r.window->width;
    const int h = r.window->height;
    const GLuint screen = ofGetScreenFramebuffer();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen);
    glReadBuffer(screen ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    // Read as the target holds its pixels, four bytes each, which the renderer copies as they
    // are; then the alpha is dropped.
    std::vector<unsigned char>& rgba = runner().readBack;
    rgba.resize(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL rows run bottom up; the picture's run top down.
    for (int y = 0; y < h; ++y)
        ofCopyRgbaToRgb(rgba.data() + static_cast<size_t>(h - 1 - y) * w * 4, rgb + static_cast<size_t>(y) * w * 3,
                        static_cast<size_t>(w));
}
