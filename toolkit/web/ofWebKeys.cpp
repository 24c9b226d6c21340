/*
 * Turns a DOM key string into a key code in three tries: a single UTF-8 character gives its code
 * point, then a table of exact names is searched, then F1 to F24 are computed; anything else gives
 * 0.
 */
#include "web/ofWebKeys.h"
#include "ofConstants.h"
#include <cstdlib>
#include <cstring>

namespace {
struct NamedKey {
    const char* name;
    int code;
};
const NamedKey namedKeys[] = {
    {"Backspace", OF_KEY_BACKSPACE}, {"Tab", OF_KEY_TAB},          {"Enter", OF_KEY_RETURN},
    {"Escape", OF_KEY_ESC},          {"Delete", OF_KEY_DEL},        {"ArrowLeft", OF_KEY_LEFT},
    {"ArrowUp", OF_KEY_UP},          {"ArrowRight", OF_KEY_RIGHT},  {"ArrowDown", OF_KEY_DOWN},
    {"PageUp", OF_KEY_PAGE_UP},      {"PageDown", OF_KEY_PAGE_DOWN}, {"Home", OF_KEY_HOME},
    {"End", OF_KEY_END},             {"Insert", OF_KEY_INSERT},     {"NumLock", OF_KEY_NUM_LOCK},
    {"CapsLock", OF_KEY_CAPS_LOCK},  {"ScrollLock", OF_KEY_SCROLL_LOCK}, {"PrintScreen", OF_KEY_PRINT_SCREEN},
    {"Pause", OF_KEY_PAUSE},         {"ContextMenu", OF_KEY_MENU},
};

// The code point of a UTF-8 string holding exactly one character; 0 otherwise.
int singleCharacter(const char* text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    int length = s[0] < 0x80 ? 1 : (s[0] >> 5) == 6 ? 2 : (s[0] >> 4) == 14 ? 3 : (s[0] >> 3) == 30 ? 4 : 0;
    // Names such as "Enter" begin with a one-byte character but run longer, so they drop out here,
    // as does an empty string.
    if (length == 0 || std::strlen(text) != static_cast<size_t>(length)) return 0;
    if (length == 1) return s[0];
    // The mask keeps the lead byte's payload bits, 0x1F for two bytes down to 0x07 for four: C3 A9
    // gives 3 << 6 | 0x29 = 0xE9.
    int code = s[0] & (0x3F >> (length - 1));
    for (int i = 1; i < length; ++i) code = (code << 6) | (s[i] & 0x3F);
    return code;
}
}  // namespace

int ofWebKeyCode(const char* domKey, unsigned long) {
    if (const int character = singleCharacter(domKey)) return character;
    for (const NamedKey& key : namedKeys)
        if (std::strcmp(domKey, key.name) == 0) return key.code;
    if (domKey[0] == 'F' && domKey[1] >= '1' && domKey[1] <= '9') {
        const int number = std::atoi(domKey + 1);
        // F12 gives OF_KEY_F1 + 11, which relies on consecutive function-key codes.
        if (number >= 1 && number <= 24) return OF_KEY_F1 + number - 1;
    }
    return 0;
}
