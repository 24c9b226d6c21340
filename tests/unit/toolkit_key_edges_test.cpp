// Key presses at the edges the main loop meets: Ctrl held with a character key (and AltGr,
// which some systems send as Ctrl+Alt), and the window closed in the batch of events that holds
// a key still waiting for its text. What each batch of events has reported once it is handled.
#include "internal/ofKeyMap.h"
#include "sdl_test_events.h"
#include <gtest/gtest.h>
#include <vector>

namespace {
const SDL_Event windowClosed = eventOfType(SDL_QUIT);

using Batch = std::vector<SDL_Event>;
using Codes = std::vector<int>;

struct EdgeCase {
    const char* name;
    std::vector<Batch> batches;
    std::vector<Codes> reportedAfter;  // all codes so far, after each batch
};

TEST(KeyPressEdges, EachBatchReportsWhatItsEventsSettled) {
    const Uint16 ctrl = KMOD_LCTRL, shift = KMOD_LSHIFT;
    const SDL_Event ctrlDown = down(SDLK_LCTRL, SDL_SCANCODE_LCTRL, ctrl);
    const SDL_Event shiftDown = down(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, shift);
    const SDL_Event aDown = down(SDLK_a, SDL_SCANCODE_A);
    const EdgeCase cases[] = {
        {"Ctrl+a: a at its press",
         {{ctrlDown, down(SDLK_a, SDL_SCANCODE_A, ctrl)}, {up(SDLK_a, SDL_SCANCODE_A, ctrl)}},
         {{370, 'a'}, {370, 'a'}}},
        {"Ctrl+a held: each repeat at once",
         {{ctrlDown, down(SDLK_a, SDL_SCANCODE_A, ctrl)}, {down(SDLK_a, SDL_SCANCODE_A, ctrl)}},
         {{370, 'a'}, {370, 'a', 'a'}}},
        {"Ctrl+Shift+= on a US layout: = at its press, a text still sent is that press's",
         {{ctrlDown, shiftDown, down(SDLK_EQUALS, SDL_SCANCODE_EQUALS, ctrl | shift)},
          {text("+"), up(SDLK_EQUALS, SDL_SCANCODE_EQUALS, ctrl | shift)}},
         {{370, 368, '='}, {370, 368, '='}}},
        {"Ctrl+/ then a typed a", {{down(SDLK_SLASH, SDL_SCANCODE_SLASH, ctrl)}, {aDown, text("a")}},
         {{'/'}, {'/', 'a'}}},
        {"AltGr+q as Ctrl+Alt types @ (a German layout)",
         {{down(SDLK_q, SDL_SCANCODE_Q, KMOD_LCTRL | KMOD_RALT)}, {text("@")}}, {{}, {'@'}}},
        {"a key held for its text, the window closed in its batch", {{aDown, windowClosed}}, {{'a'}}},
        {"a key whose text came, then the window closed", {{aDown, text("a"), windowClosed}}, {{'a'}}},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Codes codes;
        ofKeyPresses presses([&codes](int code) { codes.push_back(code); });
        for (size_t b = 0; b < c.batches.size(); ++b) {
            for (const SDL_Event& e : c.batches[b]) presses.event(e);
            EXPECT_EQ(codes, c.reportedAfter[b]) << "after batch " << b + 1;
        }
    }
}
}  // namespace
