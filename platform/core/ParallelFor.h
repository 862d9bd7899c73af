#pragma once

#include <cstddef>
#include <functional>

namespace updraft {

// Runs work(0) to work(count - 1) on as many threads as the machine has cores, at most maxThreads, the
// calling thread among them, and returns when every call is done. Indices are handed out in order, one
// at a time to whichever thread is free, so the work for an index must not depend on its thread.
void parallelFor(size_t count, unsigned maxThreads, const std::function<void(size_t)>& work);

} // namespace updraft
