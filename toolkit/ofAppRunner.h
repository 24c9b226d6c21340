// The window, its GL context and the main loop.
// Use: ofGLWindowSettings s; s.setSize(w, h); s.windowMode = OF_FULLSCREEN; s.setGLVersion(4, 1);
//      auto window = ofCreateWindow(s); ofRunApp(window, std::make_shared<MyApp>()); ofRunMainLoop();
// ofRunApp calls the app's setup(); ofRunMainLoop runs frames until the window closes (the
// window's close button or Escape). A program that drives the frames itself (an offscreen
// renderer with a virtual clock) calls ofRunFrame() instead of ofRunMainLoop().
// A fullscreen window covers the whole default monitor at its own resolution, whatever size was
// asked for, with or without a window manager (where the display's bounds cannot be read: its
// current mode, else the size asked for, from the origin). A visible window presents its
// frames on the vertical blank where the driver can; ofSetFrameRate's limiter then only caps
// the rate on a display faster than it, and paces the frames alone where there is no vertical
// sync or where the swaps are seen not to wait for it.
// With SDL_VIDEODRIVER=offscreen the window has no display (EGL on Mesa).
#pragma once
#include "ofBaseApp.h"
#include "ofConstants.h"
#include "ofGL.h"
#include <functional>
#include <memory>
#include <string>

struct ofGLWindowSettings {
    std::string title;
    ofWindowMode windowMode = OF_WINDOW;
    int width = 1024;
    int height = 768;
    bool sizeSet = false;
    int glVersionMajor = 4;
    int glVersionMinor = 1;
    int numSamples = 4;
    // When set, the multisampling is what this says for the renderer's name (GL_RENDERER), at
    // most numSamples. The name is read in a child process before the window opens.
    std::function<int(const std::string& renderer)> samplesForRenderer;
    bool visible = true;

    void setSize(int w, int h) {
        width = w;
        height = h;
        sizeSet = true;
    }
    void setGLVersion(int major, int minor) {
        glVersionMajor = major;
        glVersionMinor = minor;
    }
};

class ofAppBaseWindow;

// Opens the window and makes its context current. On failure (no video, no GL context with what
// the layer calls: internal/ofGLRequirements.h) it prints one line on standard error and ends
// the process with code 1.
std::shared_ptr<ofAppBaseWindow> ofCreateWindow(const ofGLWindowSettings& settings);
void ofRunApp(std::shared_ptr<ofAppBaseWindow> window, std::shared_ptr<ofBaseApp> app);
int ofRunMainLoop();
// One frame: events, clock, update, draw, then `afterDraw` (with the finished frame still in
// the back buffer), then the buffer swap. False once the window has been asked to close.
bool ofRunFrame(const std::function<void()>& afterDraw = {});
// Drops the app (its destructor runs) and closes the window.
void ofExitApp();

// Each frame starts with the window cleared to ofGetBackgroundColor() (colour and depth) unless
// this is off: a program whose frame covers every pixel, or draws nothing into a hidden
// window, saves the clear (ofClearToBackground() gives it where it is needed after all).
void ofSetBackgroundAuto(bool clearEachFrame);
bool ofGetBackgroundAuto();

int ofGetWindowWidth();
// Whether the current GL context's window is shown (a capture's and a benchmark's are hidden).
bool ofIsWindowShown();
// The pixel layout a shown window takes its frames in with plain copies: GL_BGRA on the
// desktop, GL_RGBA in a browser (WebGL2 takes nothing else).
GLenum ofGetWindowPixelFormat();
int ofGetWindowHeight();
void ofHideCursor();
void ofSetFrameRate(int framesPerSecond);
// How the window presents: the swap interval the driver granted (0 none, 1 every vertical
// blank, -1 adaptive) and its display's refresh rate in hertz (0 when unknown).
int ofGetSwapInterval();
int ofGetDisplayRefreshRate();
// The finished frame as tightly packed RGB rows, top row first (width x height x 3 bytes).
void ofReadFramePixels(unsigned char* rgb);
// Where each frame is drawn: a shown window's own buffer (0), or, for a hidden window, a frame
// buffer of the layer's at the window's size (RGBA8, 24-bit depth, no multisampling), since a
// driver need not keep a hidden window's pixels. ofRunFrame binds it before draw().
GLuint ofGetScreenFramebuffer();
// The samples the screen's frames really resolve, 4 or 1, measured once on the first call: a
// software renderer may report four samples for a window whose frames show one. 1 for a
// hidden window's frame buffer.
int ofGetScreenSamples();
