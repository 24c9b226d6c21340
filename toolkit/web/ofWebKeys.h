// A DOM keyboard event's key (KeyboardEvent.key) and location as the layer's key code
// (ofConstants.h): a key that types a character gives that character, the others their
// OF_KEY_ code; 0 for a key the layer has no code for (a lone modifier the page keeps).
#pragma once

int ofWebKeyCode(const char* domKey, unsigned long location);
