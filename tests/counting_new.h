// Counts every allocation of the program that includes it, by replacing the global operator new
// (include it in exactly one file of a test program of its own). The nothrow form is replaced
// too (the GL driver uses it), so that every delete frees malloc's memory.
#pragma once
#include <cstdlib>
#include <new>

inline long allocationCount = 0;

void* operator new(std::size_t size) {
    allocationCount++;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocationCount++;
    return std::malloc(size ? size : 1);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
