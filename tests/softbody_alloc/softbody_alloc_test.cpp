// Runs both soft-body windows of the show and fails if any frame allocated memory.
#include <cstdio>

#include "../counting_new.h"
#include "show_random.h"
#include "softbody/show_bodies.h"
#include "softbody/soft_frame.h"

// Steps the two bodies 1530 + 240 = 1770 times between two readings of the allocation counter, and
// exits with 1 unless both agree.
int main() {
    CSoftObject a = makeShowBody(ShowBody::A, showMeshIn(SHOW_BIN_DIR).c_str());
    CSoftObject b = makeShowBody(ShowBody::B, showMeshIn(SHOW_BIN_DIR).c_str());
    // A counter still at zero after building would make the zero expected below meaningless, so
    // this fails first.
    if (allocationCount == 0) {
        printf("building the bodies was not counted: operator new is not replaced\n");
        return 1;
    }
    float pressurePhase = 0.01f;
    ShowRandom random(1001);
    // Read after all the setup, so that only the steps' own allocations show.
    const long before = allocationCount;
    for (int frame = 0; frame < 1530 + 240; frame++) stepSoftBodies(a, b, 0.001f, pressurePhase, random);
    const long during = allocationCount - before;
    printf("allocationCount during %d soft-body frames: %ld\n", 1530 + 240, during);
    return during == 0 ? 0 : 1;
}
