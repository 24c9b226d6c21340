/*
 * Checks how SDL key and text events become key codes, in two layers. One table of key-downs
 * drives the stateless lookups, which are tested for the exact code, for whether the key may type,
 * and for codes that clash. UTF-8 strings then test the decoding of typed text. Last, whole event
 * sequences go through ofKeyPresses, which joins key-downs with their texts and hands each
 * resulting code to a callback, so a wrong pairing shows as a missing, extra or misplaced code.
 */
#include "internal/ofKeyMap.h"
#include "sdl_test_events.h"
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {
// The codes as the key table in docs/keys.md documents them.
struct KeyDownCase {
    const char* name;
    int sdlKeycode;
    // Decides the code only where the keycode gives none: the e acute row sits on SDL_SCANCODE_2
    // and still expects 0xE9, while the SDLK_UNKNOWN row expects 0x110000 + 135.
    int sdlScancode;
    // The code from the key-down alone, without any text. Keypad 7 is 311 here, although the press
    // cases below expect '7' once its text arrives.
    int code;
    // True also for keypad keys, whose codes lie above 255: they type only in some states, such as
    // with Num Lock on.
    bool mayTypeText;
};

// Two tests read these rows, so a new key that types nothing needs a code no other such row has,
// unless it is one of the ASCII control codes. Runs of keys count up from a base: F1 to F24 are
// 256 + n, so F12 is 268, and keypad digits are 304 + the digit, so 7 is 311. The base 0x110000 is
// one past the last Unicode code point, so no character can equal a code built on it.
const KeyDownCase keyDownCases[] = {
    {"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27, false},
    {"Return", SDLK_RETURN, SDL_SCANCODE_RETURN, 13, false},
    {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13, false},
    {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8, false},
    {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, 9, false},
    {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, 127, false},
    {"F1", SDLK_F1, SDL_SCANCODE_F1, 257, false},
    {"F12", SDLK_F12, SDL_SCANCODE_F12, 268, false},
    {"F13", SDLK_F13, SDL_SCANCODE_F13, 269, false},
    {"F24", SDLK_F24, SDL_SCANCODE_F24, 280, false},
    {"keypad *", SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, 298, true},
    {"keypad +", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 299, true},
    {"keypad ,", SDLK_KP_COMMA, SDL_SCANCODE_KP_COMMA, 300, true},
    {"keypad -", SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 301, true},
    {"keypad .", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 302, true},
    {"keypad /", SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 303, true},
    {"keypad 0", SDLK_KP_0, SDL_SCANCODE_KP_0, 304, true},
    {"keypad 7", SDLK_KP_7, SDL_SCANCODE_KP_7, 311, true},
    {"keypad 9", SDLK_KP_9, SDL_SCANCODE_KP_9, 313, true},
    {"keypad =", SDLK_KP_EQUALS, SDL_SCANCODE_KP_EQUALS, 317, true},
    {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, 356, false},
    {"Up", SDLK_UP, SDL_SCANCODE_UP, 357, false},
    {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, 358, false},
    {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, 359, false},
    {"Page Up", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 360, false},
    {"Page Down", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 361, false},
    {"Home", SDLK_HOME, SDL_SCANCODE_HOME, 362, false},
    {"End", SDLK_END, SDL_SCANCODE_END, 363, false},
    {"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, 364, false},
    {"Num Lock", SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, 365, false},
    {"left Shift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 368, false},
    {"right Shift", SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 369, false},
    {"left Ctrl", SDLK_LCTRL, SDL_SCANCODE_LCTRL, 370, false},
    {"right Ctrl", SDLK_RCTRL, SDL_SCANCODE_RCTRL, 371, false},
    {"left Alt", SDLK_LALT, SDL_SCANCODE_LALT, 372, false},
    {"right Alt", SDLK_RALT, SDL_SCANCODE_RALT, 373, false},
    {"left Super", SDLK_LGUI, SDL_SCANCODE_LGUI, 374, false},
    {"right Super", SDLK_RGUI, SDL_SCANCODE_RGUI, 375, false},
    {"Caps Lock", SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 376, false},
    {"Scroll Lock", SDLK_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK, 377, false},
    {"Print Screen", SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 378, false},
    {"Pause", SDLK_PAUSE, SDL_SCANCODE_PAUSE, 379, false},
    {"Menu", SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, 380, false},
    // A character key whose text a modifier swallowed: the character on the key.
    {"a", SDLK_a, SDL_SCANCODE_A, 'a', true},
    {"space", SDLK_SPACE, SDL_SCANCODE_SPACE, 32, true},
    {"/", SDLK_SLASH, SDL_SCANCODE_SLASH, '/', true},
    {"e acute of a French layout", 0xE9, SDL_SCANCODE_2, 0xE9, true},
    {"zhe of a Russian layout", 0x436, SDL_SCANCODE_SEMICOLON, 0x436, true},
    // Keys without a name: 0x110000 + the scancode.
    {"media play", SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, 0x110000 + 261, false},
    {"key SDL has no keycode for", SDLK_UNKNOWN, SDL_SCANCODE_INTERNATIONAL1, 0x110000 + 135, false},
};

TEST(KeyMap, EveryKeyDownHasItsCode) {
    for (const KeyDownCase& c : keyDownCases) {
        EXPECT_EQ(ofKeyFromKeyDown(c.sdlKeycode, c.sdlScancode), c.code) << c.name;
        EXPECT_EQ(ofKeyMayTypeText(c.sdlKeycode), c.mayTypeText) << c.name;
    }
}

TEST(KeyMap, KeysThatTypeNothingHaveCodesOfTheirOwnAbove255) {
    // Apart from the few with an ASCII control code, no such key shares a code with a
    // character of the Latin-1 range or with another key.
    const std::set<int> controlCodes = {8, 9, 13, 27, 127};
    // Holds the codes met so far, so a clash is reported at the later of the two rows.
    std::set<int> seen;
    for (const KeyDownCase& c : keyDownCases) {
        // Character keys must be left out: 'a' is 97 and would fail the check against 255.
        if (ofKeyMayTypeText(c.sdlKeycode)) continue;
        const int code = ofKeyFromKeyDown(c.sdlKeycode, c.sdlScancode);
        // Return and keypad Enter both give 13, so without this skip they would fail both checks
        // below.
        if (controlCodes.count(code)) continue;
        EXPECT_GT(code, 255) << c.name;
        // insert() gives false in second when the code is already in the set.
        EXPECT_TRUE(seen.insert(code).second) << c.name << " shares its code";
    }
}

TEST(KeyMap, TextGivesItsFirstCharacter) {
    EXPECT_EQ(ofKeyFromText("+"), '+');
    EXPECT_EQ(ofKeyFromText(" "), 32);
    // Two bytes carry 5 + 6 bits: 0xC3 gives 00011 and 0xA9 gives 101001, together 0xE9.
    EXPECT_EQ(ofKeyFromText("\xc3\xa9"), 0xe9);            // é
    EXPECT_EQ(ofKeyFromText("\xd0\xb6"), 0x436);           // ж
    EXPECT_EQ(ofKeyFromText("\xe2\x82\xac"), 0x20ac);      // €
    EXPECT_EQ(ofKeyFromText("\xf0\x9f\x8e\xb5"), 0x1f3b5); // a note, four bytes
    EXPECT_EQ(ofKeyFromText("ab"), 'a');
    // The byte after 0xC3 is "(", 0x28, which is no UTF-8 continuation byte. The result must be
    // 195, so the byte has to be read as unsigned; as a signed char it would be -61.
    EXPECT_EQ(ofKeyFromText("\xc3("), 0xc3);  // broken sequence: its first byte
    EXPECT_EQ(ofKeyFromText(""), -1);
}

// SDL's events as the main loop pumps them, in batches (each ends where SDL_PollEvent finds
// the queue empty).
const SDL_Event mouseMoved = eventOfType(SDL_MOUSEMOTION);
// The empty braces set the type to 0, which no real SDL event has, so the loop below can tell this
// marker by its type alone.
const SDL_Event endOfBatch{};  // SDL_PollEvent found the queue empty

// The same aDown serves as first press, as repeat and as the press under Ctrl; the cases differ
// only in the events around it.
const SDL_Event aDown = down(SDLK_a, SDL_SCANCODE_A), aUp = up(SDLK_a, SDL_SCANCODE_A);
const SDL_Event shiftDown = down(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT), shiftUp = up(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
const SDL_Event ctrlDown = down(SDLK_LCTRL, SDL_SCANCODE_LCTRL), ctrlUp = up(SDLK_LCTRL, SDL_SCANCODE_LCTRL);
const SDL_Event kp7Down = down(SDLK_KP_7, SDL_SCANCODE_KP_7), kp7Up = up(SDLK_KP_7, SDL_SCANCODE_KP_7);

struct PressCase {
    const char* name;
    std::vector<SDL_Event> events;
    // Everything reported over the whole sequence, in order; a code reported twice fails the case.
    std::vector<int> codes;
};

TEST(KeyPresses, EachPressGivesOneCodeWhateverTheOrderAndBatching) {
    // A press can claim one text, even after its release: aDown, aUp, "a" gives a single 'a', but
    // after aDown, "a", aUp a further é is a code of its own. A press still without text when
    // another key goes down is reported first, by its key-down code: Ctrl, a, b and the text "b"
    // give 370, 'a', 'b'.
    const PressCase cases[] = {
        // A key-down and its text in one batch.
        {"a letter types itself", {aDown, text("a"), endOfBatch, aUp, endOfBatch}, {'a'}},
        {"Shift, then Shift+a", {shiftDown, aDown, text("A"), aUp, shiftUp, endOfBatch}, {368, 'A'}},
        {"Shift+= types + on a US layout",
         {down(SDLK_RSHIFT, SDL_SCANCODE_RSHIFT), down(SDLK_EQUALS, SDL_SCANCODE_EQUALS), text("+"), endOfBatch},
         {369, '+'}},
        {"keypad 7 with Num Lock", {kp7Down, text("7"), endOfBatch, kp7Up}, {'7'}},
        {"keypad + types +", {down(SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS), text("+"), endOfBatch}, {'+'}},
        {"the space bar", {down(SDLK_SPACE, SDL_SCANCODE_SPACE), text(" "), endOfBatch}, {32}},
        {"a held key repeats", {aDown, text("a"), endOfBatch, aDown, text("a"), endOfBatch, aUp}, {'a', 'a'}},
        // The text in a later batch, or other events between the key-down and its text.
        {"the text in the next batch", {aDown, endOfBatch, text("a"), endOfBatch, aUp}, {'a'}},
        {"Shift+a, the text two batches later", {shiftDown, aDown, endOfBatch, mouseMoved, endOfBatch, text("A"), aUp},
         {368, 'A'}},
        {"a mouse move between", {aDown, mouseMoved, text("a"), aUp, endOfBatch}, {'a'}},
        {"the text after the key is released", {aDown, aUp, endOfBatch, text("a"), endOfBatch}, {'a'}},
        {"two letters, each text late", {aDown, endOfBatch, text("a"), down(SDLK_b, SDL_SCANCODE_B), endOfBatch,
                                         text("b"), endOfBatch},
         {'a', 'b'}},
        // Text alone: an input method's, for a press SDL reported no key-down for.
        {"an input method's text alone", {text("\xc3\xa9"), endOfBatch}, {0xe9}},
        {"an input method's text after a typed letter", {aDown, text("a"), aUp, endOfBatch, text("\xc3\xa9")},
         {'a', 0xe9}},
        // A key-down alone: a key that may type but did not, or one that never types.
        {"Ctrl+a types nothing", {ctrlDown, aDown, endOfBatch, aUp, ctrlUp, endOfBatch}, {370, 'a'}},
        {"Ctrl+a, then b at once", {ctrlDown, aDown, down(SDLK_b, SDL_SCANCODE_B), text("b"), endOfBatch}, {370, 'a', 'b'}},
        {"Ctrl+a held, repeating", {ctrlDown, aDown, endOfBatch, aDown, endOfBatch, aUp, ctrlUp}, {370, 'a', 'a'}},
        {"keypad 7 without Num Lock", {kp7Down, endOfBatch, kp7Up, endOfBatch}, {311}},
        {"keypad 7 without Num Lock, then a", {kp7Down, kp7Up, aDown, text("a"), endOfBatch}, {311, 'a'}},
        {"Caps Lock and Alt", {down(SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK), down(SDLK_LALT, SDL_SCANCODE_LALT)},
         {376, 372}},
        {"F13", {down(SDLK_F13, SDL_SCANCODE_F13)}, {269}},
        {"Escape at once", {down(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE)}, {27}},
        {"nothing", {endOfBatch, mouseMoved, endOfBatch}, {}},
    };
    for (const PressCase& c : cases) {
        std::vector<int> codes;
        // A new object for each case, so a key still waiting for text cannot carry over. The
        // callback holds a reference to codes, which is therefore declared first and outlives it.
        ofKeyPresses presses([&codes](int code) { codes.push_back(code); });
        // Batch markers are dropped, not passed on, so the codes must follow from the order of
        // events alone. The first case and "the text in the next batch" both arrive as aDown,
        // text, aUp.
        for (const SDL_Event& e : c.events)
            if (e.type != endOfBatch.type) presses.event(e);
        // Compared while presses still exists, so the last event must already have brought out
        // every code: for keypad 7 without Num Lock, 311 is due by the key-up.
        EXPECT_EQ(codes, c.codes) << c.name;
    }
}
}  // namespace
