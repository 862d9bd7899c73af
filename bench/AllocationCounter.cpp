/*
 * Replaces the program's global operator new and delete and the C allocator, so that each
 * allocation made through them adds one to a counter before glibc's own entry point does the work.
 * Four atomic counters keep operator new, C calls from the program's own code, C calls from
 * elsewhere and requests through SDL's memory functions apart. Callers read them with
 * allocationCounts() and subtract two readings to measure a stretch. Freeing is not counted. SDL
 * is counted only once countSdlAllocations() has put its wrappers in place, while the other
 * counters run from the start.
 */
#include "bench/AllocationCounter.h"

#include <SDL.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

// glibc's own allocator entry points: the replacements below count and hand over to them.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t n, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
// The linker's bounds of the program's own code.
extern char __executable_start;
extern char etext;
}

namespace {
// Constant-initialised, so they are ready for allocations that happen before main or during other
// static initialisers.
std::atomic<long long> g_news{0};
std::atomic<long long> g_mallocs{0};
std::atomic<long long> g_sdl{0};
std::atomic<long long> g_libraries{0};
std::atomic<bool> g_tracing{false};
// Per thread, so one thread writing its stack does not silence the others.
thread_local bool t_inTrace = false;

// While tracing, every counted allocation writes its call stack to stderr (backtrace_symbols_fd does not
// allocate; the first backtrace call may, which the flag keeps from recursing).
void trace() {
    if (!g_tracing.load(std::memory_order_relaxed) || t_inTrace) {
        return;
    }
    t_inTrace = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    // Written with write() to descriptor 2, since stdio might allocate a buffer here; the size
    // leaves out the closing NUL.
    static const char kMark[] = "-- allocation\n";
    (void)!write(2, kMark, sizeof kMark - 1);
    backtrace_symbols_fd(frames, n, 2);
    t_inTrace = false;
}

// The count comes first and does not depend on tracing: an allocation made inside trace() is still
// counted, only its stack is skipped.
void count(std::atomic<long long>& counter) {
    counter.fetch_add(1, std::memory_order_relaxed);
    trace();
}

// A C allocation is the program's when its caller is the program's own code, and a library's (SDL,
// FreeType, the C library, a GL driver) otherwise.
void countC(const void* caller) {
    // etext is the first address past the code, hence the half-open range.
    const bool ours = caller >= &__executable_start && caller < &etext;
    count(ours ? g_mallocs : g_libraries);
}

// Goes straight to glibc instead of the malloc below, so a new is not counted a second time as a C
// allocation. Zero bytes become one, because operator new must return a non-null pointer even
// then.
void* newBlock(size_t size) {
    count(g_news);
    if (void* p = __libc_malloc(size != 0 ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

void* newAligned(size_t size, std::align_val_t alignment) {
    count(g_news);
    if (void* p = __libc_memalign(static_cast<size_t>(alignment), size != 0 ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

SDL_malloc_func g_sdlMalloc = nullptr;
SDL_calloc_func g_sdlCalloc = nullptr;
SDL_realloc_func g_sdlRealloc = nullptr;
SDL_free_func g_sdlFree = nullptr;

// The original function behind this may call malloc in turn, so one SDL request can show up in
// both g_sdl and g_libraries.
void* SDLCALL sdlMalloc(size_t size) {
    count(g_sdl);
    return g_sdlMalloc(size);
}
void* SDLCALL sdlCalloc(size_t n, size_t size) {
    count(g_sdl);
    return g_sdlCalloc(n, size);
}
void* SDLCALL sdlRealloc(void* p, size_t size) {
    count(g_sdl);
    return g_sdlRealloc(p, size);
}
} // namespace

extern "C" {
void* malloc(size_t size) {
    // The return address has to be taken in the replacement itself; inside countC it would point
    // back into this file and every call would look like the program's own.
    countC(__builtin_return_address(0));
    return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) {
    countC(__builtin_return_address(0));
    return __libc_calloc(n, size);
}
// Counts one allocation per call, even when the block shrinks or stays where it is.
void* realloc(void* p, size_t size) {
    countC(__builtin_return_address(0));
    return __libc_realloc(p, size);
}
void* memalign(size_t alignment, size_t size) {
    countC(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    countC(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    countC(__builtin_return_address(0));
    void* p = __libc_memalign(alignment, size);
    // Failure is reported through the return value, as POSIX has it, and *out is left untouched.
    if (p == nullptr) {
        return ENOMEM;
    }
    *out = p;
    return 0;
}
void free(void* p) {
    __libc_free(p);
}
}

// The replacements pair new with free, which GCC cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    return newBlock(size);
}
void* operator new[](size_t size) {
    return newBlock(size);
}
void* operator new(size_t size, std::align_val_t alignment) {
    return newAligned(size, alignment);
}
void* operator new[](size_t size, std::align_val_t alignment) {
    return newAligned(size, alignment);
}
void operator delete(void* p) noexcept {
    __libc_free(p);
}
void operator delete[](void* p) noexcept {
    __libc_free(p);
}
void operator delete(void* p, size_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, size_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
    __libc_free(p);
}

namespace updraft::bench {

// Four separate loads, so the numbers belong to one moment only while no other thread allocates.
AllocationCounts allocationCounts() {
    return {g_news.load(), g_mallocs.load(), g_sdl.load(), g_libraries.load()};
}

void traceAllocations(bool on) {
    // The environment is looked up on the first call alone; changing the variable later has no
    // effect.
    static const bool wanted = std::getenv("UPDRAFT_TRACE_ALLOCATIONS") != nullptr;
    g_tracing.store(on && wanted, std::memory_order_relaxed);
}

void countSdlAllocations() {
    // The originals must be saved before the wrappers go in, as the wrappers call through these
    // pointers. Free is handed back unchanged.
    SDL_GetOriginalMemoryFunctions(&g_sdlMalloc, &g_sdlCalloc, &g_sdlRealloc, &g_sdlFree);
    SDL_SetMemoryFunctions(sdlMalloc, sdlCalloc, sdlRealloc, g_sdlFree);
}

} // namespace updraft::bench
