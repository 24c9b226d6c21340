// Runs both soft-body windows of the show and fails if any frame allocated memory.
#include <cstdio>
#include <cstdlib>
#include <new>

#include "show_random.h"
#include "softbody/CSoftObject.h"
#include "softbody/soft_frame.h"

namespace {
long allocations = 0;
}

void* operator new(std::size_t size) {
    allocations++;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
// The nothrow form too (the GL driver uses it), so that every delete below frees malloc's memory.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations++;
    return std::malloc(size ? size : 1);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

int main() {
    CSoftObject a(CVector(2, 0, 0), CVector(0, 0, 0), 0.5f, 1.0f, 121100, 110, SHOW_MESH_PATH);
    CSoftObject b(CVector(-2, 0, 0), CVector(0, 0, 0), 0.5f, 1.0f, 121100, 110, SHOW_MESH_PATH);
    if (allocations == 0) {
        printf("building the bodies was not counted: operator new is not replaced\n");
        return 1;
    }
    float pressurePhase = 0.01f;
    showSrand(1001);
    const long before = allocations;
    for (int frame = 0; frame < 1530 + 240; frame++) stepSoftBodies(a, b, 0.001f, pressurePhase);
    const long during = allocations - before;
    printf("allocations during %d soft-body frames: %ld\n", 1530 + 240, during);
    return during == 0 ? 0 : 1;
}
