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

// Pairs each key-down with the text event that SDL queues right after it, if any, so that a
// press is reported once. Feed it SDL's events in order; call flush() at any other event and
// when the queue is empty, since no text can follow then.
class ofKeyPresses {
public:
    explicit ofKeyPresses(std::function<void(int)> onPress) : onPress_(std::move(onPress)) {}
    void keyDown(int sdlKeycode, int sdlScancode);
    void text(const char* utf8);
    void flush();

private:
    std::function<void(int)> onPress_;
    int pending_ = -1;  // a key-down whose text may still follow
};
