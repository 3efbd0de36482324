/*
 * Keeps one process-wide store pointer; while it is null, a static MemoryStore answers, whose
 * values outlast later installs.
 */
#include "platform/store/Prefs.h"

#include "platform/store/MemoryStore.h"

namespace {
KeyValueStore*& Installed() {
    static KeyValueStore* store = nullptr;
    return store;
}
}  // namespace

void Prefs::Install(KeyValueStore* store) {
    Installed() = store;
}

KeyValueStore& Prefs::Current() {
    static MemoryStore fallback;
    KeyValueStore* store = Installed();
    return store ? *store : fallback;
}
