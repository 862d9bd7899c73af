#pragma once

namespace updraft::bench {

// Heap allocations made by the whole program since it started: operator new, the C allocator (malloc,
// calloc, realloc, aligned forms) and, as a part of the C allocator's count, what SDL and its
// libraries asked for through SDL_malloc.
struct AllocationCounts {
    long long news = 0;
    long long mallocs = 0;
    long long sdl = 0;

    // Ours: what operator new and the C allocator gave to anything but SDL.
    long long own() const { return news + mallocs - sdl; }
    AllocationCounts operator-(const AllocationCounts& o) const {
        return {news - o.news, mallocs - o.mallocs, sdl - o.sdl};
    }
    AllocationCounts operator+(const AllocationCounts& o) const {
        return {news + o.news, mallocs + o.mallocs, sdl + o.sdl};
    }
};

AllocationCounts allocationCounts();

// With UPDRAFT_TRACE_ALLOCATIONS set in the environment, turns on (or off) writing the call stack of
// every counted allocation to stderr, to find what allocates in a stretch that should not.
void traceAllocations(bool on);

// Routes SDL_malloc through the counter; call before SDL allocates anything.
void countSdlAllocations();

} // namespace updraft::bench
