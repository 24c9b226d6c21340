// SDL events as the main loop's event handling receives them, for the key tests.
#pragma once
#include <SDL.h>

// The event starts zeroed, so fields not set here, such as the repeat count, read as 0.
inline SDL_Event down(SDL_Keycode keycode, SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = keycode;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = modifiers;
    return e;
}
inline SDL_Event up(SDL_Keycode keycode, SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE) {
    SDL_Event e = down(keycode, scancode, modifiers);
    e.type = SDL_KEYUP;
    return e;
}
inline SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copies at most what the event's fixed array holds, always ending it with a null; longer text
    // is cut.
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    return e;
}
// Only the type is set, for events whose other fields may stay zero.
inline SDL_Event eventOfType(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}
