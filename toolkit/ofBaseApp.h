// The application interface the main loop drives: setup() once when the window and its GL
// context exist, then update() and draw() every frame, keyPressed() between frames.
#pragma once

class ofBaseApp {
public:
    virtual ~ofBaseApp() = default;
    virtual void setup() {}
    virtual void update() {}
    virtual void draw() {}
    virtual void exit() {}
    virtual void keyPressed(int key) { (void)key; }
    virtual void keyReleased(int key) { (void)key; }
};
