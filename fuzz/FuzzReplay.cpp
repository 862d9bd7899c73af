// updraft-fuzz-replay TARGET FILE...: runs saved inputs (crashes found once) through a fuzz target
// without libFuzzer, so every normal and sanitizer build keeps them fixed.

#include "fuzz/FuzzTargets.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    const updraft::fuzz::Target* target = argc > 1 ? updraft::fuzz::findTarget(argv[1]) : nullptr;
    if (target == nullptr) {
        std::fprintf(stderr, "usage: updraft-fuzz-replay TARGET FILE...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "updraft-fuzz-replay: cannot read '%s'\n", argv[i]);
            return 1;
        }
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::printf("%s: %s (%zu bytes)\n", target->name, argv[i], bytes.size());
        target->run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    return 0;
}
