#pragma once

namespace updraft::bench {

// Heap allocations made by the whole program since it started: operator new, the C allocator (malloc,
// calloc, realloc, aligned forms) called from the program's own code, what SDL asked for through
// SDL_malloc, and what the shared libraries took from the C allocator (SDL's own included).
struct AllocationCounts {
    long long news = 0;
    long long mallocs = 0;
    long long sdl = 0;
    long long libraries = 0;

    // Ours: operator new (the standard library's containers and strings in our code use it) and the C
    // allocator called from our code.
    long long own() const { return news + mallocs; }
    // The libraries' but SDL's: FreeType, HarfBuzz, the C library, a GL driver.
    long long otherLibraries() const { return libraries > sdl ? libraries - sdl : 0; }
    AllocationCounts operator-(const AllocationCounts& o) const {
        return {news - o.news, mallocs - o.mallocs, sdl - o.sdl, libraries - o.libraries};
    }
    AllocationCounts operator+(const AllocationCounts& o) const {
        return {news + o.news, mallocs + o.mallocs, sdl + o.sdl, libraries + o.libraries};
    }
};

AllocationCounts allocationCounts();

// With UPDRAFT_TRACE_ALLOCATIONS set in the environment, turns on (or off) writing the call stack of
// every counted allocation to stderr, to find what allocates in a stretch that should not.
void traceAllocations(bool on);

// Routes SDL_malloc through the counter; call before SDL allocates anything.
void countSdlAllocations();

} // namespace updraft::bench
