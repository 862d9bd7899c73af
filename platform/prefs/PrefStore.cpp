/*
 * Hands game code the store set last, or else a static in-memory one built on the first call.
 */
#include "platform/prefs/PrefStore.h"

#include "platform/prefs/MemoryPrefStore.h"

namespace updraft {

namespace {
PrefStore* currentStore = nullptr;
}

PrefStore& PrefStore::current() {
    static MemoryPrefStore fallback;
    return currentStore != nullptr ? *currentStore : fallback;
}

void PrefStore::setCurrent(PrefStore* store) {
    currentStore = store;
}

} // namespace updraft
