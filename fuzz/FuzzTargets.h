#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace updraft::fuzz {

// One entry point per fuzz target. Each takes any bytes and must neither crash nor trip a sanitizer;
// the libFuzzer mains and the regression test both call these.
struct Target {
    const char* name;
    void (*run)(const uint8_t* data, size_t size);
};

const std::vector<Target>& targets();
const Target* findTarget(const std::string& name);

} // namespace updraft::fuzz
