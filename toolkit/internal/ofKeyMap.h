// Key codes from SDL events. Printable characters come from text input (so '+' is 43 on any
// layout); keys without text (Escape, Return, arrows, function keys) come from key-down
// events and map to the codes of ofConstants.h.
#pragma once

// The code for a key-down event, or -1 when the key produces text and arrives that way.
int ofKeyFromKeyDown(int sdlKeycode);
// The code for the first character of a UTF-8 text-input event, or -1 for an empty one.
int ofKeyFromText(const char* utf8);
