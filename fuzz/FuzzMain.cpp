// One libFuzzer program per target; UPDRAFT_FUZZ_TARGET names which.

#include "fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The target is looked up once, on the first input, and kept for the rest; an unknown name
    // aborts there, before any input is run.
    static const updraft::fuzz::Target* target = [] {
        const updraft::fuzz::Target* found = updraft::fuzz::findTarget(UPDRAFT_FUZZ_TARGET);
        if (found == nullptr) {
            std::fprintf(stderr, "no fuzz target '%s'\n", UPDRAFT_FUZZ_TARGET);
            std::abort();
        }
        return found;
    }();
    target->run(data, size);
    return 0;
}
