#include "ofKeyMap.h"
#include "ofConstants.h"
#include <SDL.h>

int ofKeyFromKeyDown(int sdlKeycode) {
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
    default: break;
    }
    if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12) return OF_KEY_F1 + (sdlKeycode - SDLK_F1);
    return -1;
}

int ofKeyFromText(const char* utf8) {
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    if (!s || !s[0]) return -1;
    if (s[0] < 0x80) return s[0];
    // Decode one multi-byte UTF-8 sequence; a malformed one yields its first byte.
    int length = (s[0] & 0xE0) == 0xC0 ? 2 : (s[0] & 0xF0) == 0xE0 ? 3 : (s[0] & 0xF8) == 0xF0 ? 4 : 1;
    int code = length == 2 ? (s[0] & 0x1F) : length == 3 ? (s[0] & 0x0F) : (s[0] & 0x07);
    for (int i = 1; i < length; ++i) {
        if ((s[i] & 0xC0) != 0x80) return s[0];
        code = (code << 6) | (s[i] & 0x3F);
    }
    return length == 1 ? s[0] : code;
}
