#pragma once

#include <string>
#include <string_view>

namespace updraft {

// One stored copy of every asset name the program has used. Handing out that copy instead of a fresh
// string lets names be copied and compared in play without touching the heap (most sprite names are
// longer than a string keeps in place).
class NameTable {
public:
    // The stored copy of name, made on its first use; it lives as long as the program.
    static const std::string& intern(std::string_view name);
};

} // namespace updraft
