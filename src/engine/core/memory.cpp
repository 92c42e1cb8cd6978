/*
 * Reads resident memory from /proc and measures a heap trim by comparing the readings before and
 * after it; without glibc both functions just return 0.
 */
#include "engine/core/memory.h"

#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif

namespace Engine::Memory {

std::size_t ResidentBytes() {
#if defined(__GLIBC__)
    // statm's second field: resident pages.
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long size = 0, resident = 0;
    const bool read = std::fscanf(f, "%lu %lu", &size, &resident) == 2;
    std::fclose(f);
    // statm counts pages, not bytes: 2560 pages of 4096 bytes give 10485760.
    return read ? static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
#else
    return 0;
#endif
}

std::size_t ReleaseFreePages() {
#if defined(__GLIBC__)
    const std::size_t before = ResidentBytes();
    malloc_trim(0);
    const std::size_t after = ResidentBytes();
    // Other threads may allocate during the trim; the unsigned difference would then wrap to a
    // huge number.
    return before > after ? before - after : 0;
#else
    return 0;
#endif
}

}  // namespace Engine::Memory
