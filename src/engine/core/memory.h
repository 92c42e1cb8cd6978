// Handing freed heap memory back to the system. The C library keeps what a
// program frees for its next allocations; a scene change frees the last
// scene's objects and pictures in many scattered pieces, and without a trim
// those pages stay counted against the process until they happen to be reused.
// Any thread; costs about a millisecond on a heap of tens of megabytes.
#pragma once

#include <cstddef>

namespace Engine::Memory {

// Returns the free pages of every malloc arena to the system; what it gave
// back, in bytes of resident memory, where the platform can tell (else 0).
std::size_t ReleaseFreePages();

// The process's resident memory in bytes; 0 where it cannot be read.
std::size_t ResidentBytes();

}  // namespace Engine::Memory
