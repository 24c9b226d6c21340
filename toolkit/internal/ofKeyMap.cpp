/*
 * Turns SDL key-down, key-up and text events into single key codes. The free functions are
 * stateless: a key-down is tried as a named key, then as a character, then falls back to its
 * scancode, while text is decoded from UTF-8. ofKeyPresses adds the memory between events: keyDown
 * either reports at once or holds a code, which a text, its key-up, the next key-down or a quit
 * then settles.
 */
#include "ofKeyMap.h"
#include "ofConstants.h"
#include <SDL.h>

namespace {
// SDL gives a character key the character's own value ('a' is 97) and sets SDLK_SCANCODE_MASK on
// keys that have none. Delete is 127, above the space, so it needs its own exclusion.
bool isCharacterKeycode(int sdlKeycode) {
    return sdlKeycode >= ' ' && sdlKeycode != SDLK_DELETE && !(sdlKeycode & SDLK_SCANCODE_MASK);
}

// Keypad keys that type their character with Num Lock on; their code without it.
int keypadCode(int sdlKeycode) {
    switch (sdlKeycode) {
    case SDLK_KP_0: return OF_KEY_KP_0;
    case SDLK_KP_1: return OF_KEY_KP_1;
    case SDLK_KP_2: return OF_KEY_KP_2;
    case SDLK_KP_3: return OF_KEY_KP_3;
    case SDLK_KP_4: return OF_KEY_KP_4;
    case SDLK_KP_5: return OF_KEY_KP_5;
    case SDLK_KP_6: return OF_KEY_KP_6;
    case SDLK_KP_7: return OF_KEY_KP_7;
    case SDLK_KP_8: return OF_KEY_KP_8;
    case SDLK_KP_9: return OF_KEY_KP_9;
    case SDLK_KP_PERIOD: return OF_KEY_KP_DECIMAL;
    case SDLK_KP_COMMA: return OF_KEY_KP_COMMA;
    case SDLK_KP_DIVIDE: return OF_KEY_KP_DIVIDE;
    case SDLK_KP_MULTIPLY: return OF_KEY_KP_MULTIPLY;
    case SDLK_KP_MINUS: return OF_KEY_KP_SUBTRACT;
    case SDLK_KP_PLUS: return OF_KEY_KP_ADD;
    case SDLK_KP_EQUALS: return OF_KEY_KP_EQUAL;
    default: return -1;
    }
}

// A key that matches nothing here ends in keypadCode, whose -1 tells the caller it has no name.
int namedKeyCode(int sdlKeycode) {
    switch (sdlKeycode) {
    case SDLK_ESCAPE: return OF_KEY_ESC;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return OF_KEY_RETURN;
    case SDLK_BACKSPACE: return OF_KEY_BACKSPACE;
    case SDLK_TAB: return OF_KEY_TAB;
    case SDLK_DELETE: return OF_KEY_DEL;
    case SDLK_LEFT: return OF_KEY_LEFT;
    case SDLK_RIGHT: return OF_KEY_RIGHT;
    case SDLK_UP: return OF_KEY_UP;
    case SDLK_DOWN: return OF_KEY_DOWN;
    case SDLK_PAGEUP: return OF_KEY_PAGE_UP;
    case SDLK_PAGEDOWN: return OF_KEY_PAGE_DOWN;
    case SDLK_HOME: return OF_KEY_HOME;
    case SDLK_END: return OF_KEY_END;
    case SDLK_INSERT: return OF_KEY_INSERT;
    case SDLK_NUMLOCKCLEAR: return OF_KEY_NUM_LOCK;
    case SDLK_LSHIFT: return OF_KEY_LEFT_SHIFT;
    case SDLK_RSHIFT: return OF_KEY_RIGHT_SHIFT;
    case SDLK_LCTRL: return OF_KEY_LEFT_CONTROL;
    case SDLK_RCTRL: return OF_KEY_RIGHT_CONTROL;
    case SDLK_LALT: return OF_KEY_LEFT_ALT;
    case SDLK_RALT: return OF_KEY_RIGHT_ALT;
    case SDLK_LGUI: return OF_KEY_LEFT_SUPER;
    case SDLK_RGUI: return OF_KEY_RIGHT_SUPER;
    case SDLK_CAPSLOCK: return OF_KEY_CAPS_LOCK;
    case SDLK_SCROLLLOCK: return OF_KEY_SCROLL_LOCK;
    case SDLK_PRINTSCREEN: return OF_KEY_PRINT_SCREEN;
    case SDLK_PAUSE: return OF_KEY_PAUSE;
    case SDLK_APPLICATION:
    case SDLK_MENU: return OF_KEY_MENU;
    default: break;
    }
    // Relies on consecutive codes on both sides: SDLK_F3 gives OF_KEY_F1 + 2. SDL's F13 does not
    // follow F12 directly, so the second run has its own base.
    if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12) return OF_KEY_F1 + (sdlKeycode - SDLK_F1);
    if (sdlKeycode >= SDLK_F13 && sdlKeycode <= SDLK_F24) return OF_KEY_F13 + (sdlKeycode - SDLK_F13);
    return keypadCode(sdlKeycode);
}
}  // namespace

int ofKeyFromKeyDown(int sdlKeycode, int sdlScancode) {
    const int named = namedKeyCode(sdlKeycode);
    if (named >= 0) return named;
    if (isCharacterKeycode(sdlKeycode)) return sdlKeycode;
    return OF_KEY_SCANCODE_BASE + sdlScancode;
}

bool ofKeyMayTypeText(int sdlKeycode) { return isCharacterKeycode(sdlKeycode) || keypadCode(sdlKeycode) >= 0; }

int ofKeyFromText(const char* utf8) {
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    if (!s || !s[0]) return -1;
    if (s[0] < 0x80) return s[0];
    // Decode one multi-byte UTF-8 sequence; a malformed one yields its first byte.
    int length = (s[0] & 0xE0) == 0xC0 ? 2 : (s[0] & 0xF0) == 0xE0 ? 3 : (s[0] & 0xF8) == 0xF0 ? 4 : 1;
    // The lead byte gives its low 5, 4 or 3 bits and each further byte adds 6: C3 A9 starts as 3,
    // then (3 << 6) | 0x29 = 233.
    int code = length == 2 ? (s[0] & 0x1F) : length == 3 ? (s[0] & 0x0F) : (s[0] & 0x07);
    for (int i = 1; i < length; ++i) {
        // The terminating zero fails this test too, so a truncated sequence stops the loop before
        // it reads past the end.
        if ((s[i] & 0xC0) != 0x80) return s[0];
        code = (code << 6) | (s[i] & 0x3F);
    }
    return length == 1 ? s[0] : code;
}

void ofKeyPresses::event(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN: keyDown(e.key.keysym.sym, e.key.keysym.scancode, e.key.keysym.mod); break;
    case SDL_KEYUP: keyUp(e.key.keysym.scancode); break;
    case SDL_TEXTINPUT: text(e.text.text); break;
    case SDL_QUIT: reportHeld(); break;  // no text follows once the window closes
    default: break;  // other events may come between a key-down and its text
    }
}

void ofKeyPresses::keyDown(int sdlKeycode, int sdlScancode, int modifiers) {
    // The earlier key is settled first, so presses are reported in the order the keys went down.
    reportHeld();
    textMayStillCome_ = false;
    const int code = ofKeyFromKeyDown(sdlKeycode, sdlScancode);
    if (!ofKeyMayTypeText(sdlKeycode)) return onPress_(code);
    // Ctrl swallows the text (AltGr, which some systems send as Ctrl+Alt, does not): the press
    // is the key's own character, now; a text that still comes is that press's.
    if ((modifiers & KMOD_CTRL) && !(modifiers & (KMOD_RALT | KMOD_MODE))) {
        textMayStillCome_ = true;
        return onPress_(code);
    }
    heldCode_ = code;
    heldScancode_ = sdlScancode;
}

void ofKeyPresses::keyUp(int sdlScancode) {
    // The key-up of another key, or of one its text has already settled, changes nothing.
    if (heldCode_ < 0 || sdlScancode != heldScancode_) return;
    reportHeld();
    textMayStillCome_ = true;
}

void ofKeyPresses::text(const char* utf8) {
    const int code = ofKeyFromText(utf8);
    if (code < 0) return;
    // The text's character replaces the held code: Shift+a holds 97 and its text "A" reports 65.
    if (heldCode_ >= 0) {
        heldCode_ = -1;
        return onPress_(code);
    }
    if (textMayStillCome_) {
        textMayStillCome_ = false;  // the press was reported at its key-up
        return;
    }
    onPress_(code);
}

void ofKeyPresses::reportHeld() {
    if (heldCode_ < 0) return;
    const int code = heldCode_;
    // Cleared before the callback runs, so an event fed in from inside it cannot report the same
    // press twice.
    heldCode_ = -1;
    onPress_(code);
}
