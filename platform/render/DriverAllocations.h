#pragma once
// Held while the GL driver loads and makes a context: what the driver allocates then it keeps to
// the end of the process and unloads with it, so LeakSanitizer, which cannot name the unloaded
// driver's frames, is told to leave those allocations out. Does nothing in other builds.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MAKEOVER_LEAK_CHECKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MAKEOVER_LEAK_CHECKS 1
#endif

#ifdef MAKEOVER_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

class [[maybe_unused]] DriverAllocations {
public:
#ifdef MAKEOVER_LEAK_CHECKS
    DriverAllocations() {
        __lsan_disable();
    }
    ~DriverAllocations() {
        __lsan_enable();
    }
#else
    DriverAllocations() = default;
#endif
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};
