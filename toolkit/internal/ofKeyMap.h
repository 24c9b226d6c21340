// Key codes from SDL's keyboard events, one code per key press. A key that types a character
// gives that character, taken from the text event that follows its key-down (so '+' is 43 on
// any layout and Shift+a is 'A'). A key that types nothing gives the code of its key-down:
// Shift, Ctrl, Escape, arrows, the keypad without Num Lock... map to the codes of
// ofConstants.h; a character key whose text a modifier swallowed (Ctrl+a) to the character on
// the key without Shift ('a'); any key without a name to OF_KEY_SCANCODE_BASE + its scancode.
#pragma once
#include <functional>
#include <utility>

// The code of a key-down that typed no text.
int ofKeyFromKeyDown(int sdlKeycode, int sdlScancode);
// Whether a key-down may be followed by the text it types.
bool ofKeyMayTypeText(int sdlKeycode);
// The code for the first character of a UTF-8 text-input event, or -1 for an empty one.
int ofKeyFromText(const char* utf8);

union SDL_Event;

// One code per key press, whatever comes between a key-down and its text and however SDL's
// events fall into batches (an input method may commit text late). Feed it every SDL event in
// order. A key-down that may type text is held until its text arrives (the press is the text's
// character), or until the key is released or another key goes down (the key typed nothing:
// the key-down's code), or until the window closes. A text that arrives after its key was
// released, before any other key-down, is that press's late text and gives no second code; any
// other text with no key-down before it is an input method's press of its own. Keys that never
// type, and character keys pressed with Ctrl, are reported at their key-down.
class ofKeyPresses {
public:
    explicit ofKeyPresses(std::function<void(int)> onPress) : onPress_(std::move(onPress)) {}
    void event(const SDL_Event& e);

private:
    void keyDown(int sdlKeycode, int sdlScancode, int modifiers);
    void keyUp(int sdlScancode);
    void text(const char* utf8);
    void reportHeld();

    std::function<void(int)> onPress_;
    int heldCode_ = -1;             // a key-down whose text may still follow
    int heldScancode_ = -1;
    bool textMayStillCome_ = false;  // the last press was reported without its text
};
