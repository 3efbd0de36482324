/*
 * Decides when a test run should lose a write or die, by counting write attempts and finished
 * writes against limits read from the environment at each call.
 */
#include "platform/store/StoreFaults.h"

#include <csignal>
#include <cstdlib>

namespace {
long attempts = 0;
long writes = 0;

long At(const char* name) {
    const char* at = std::getenv(name);
    return at ? std::strtol(at, nullptr, 10) : 0L;
}
}  // namespace

bool StoreFaults::Failing() {
    const long failAt = At("MAKEOVER_STORE_FAIL_AT_WRITE");
    // Equality makes one attempt fail.
    return failAt > 0 && ++attempts == failAt;
}

void StoreFaults::Wrote() {
    const long killAt = At("MAKEOVER_STORE_KILL_AT_WRITE");
    if (killAt > 0 && ++writes >= killAt) raise(SIGKILL);
}

void StoreFaults::Reset() {
    attempts = 0;
    writes = 0;
}
