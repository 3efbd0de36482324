#pragma once
// Held while the GL driver loads and makes a context. What the driver allocates then, and what it
// caches on its first draws, it keeps to the end of the process; LeakSanitizer would report it
// from frames it cannot name once the driver is unloaded. So in sanitizer builds the allocations
// of the setup are left out of the report, and every library loaded by then (the driver with it)
// stays loaded to the exit, where tools/lsan.supp names the driver's frames. Does nothing in other
// builds.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MAKEOVER_LEAK_CHECKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MAKEOVER_LEAK_CHECKS 1
#endif

#ifdef MAKEOVER_LEAK_CHECKS
#include <dlfcn.h>
#include <link.h>
#include <sanitizer/lsan_interface.h>

#include <string>
#include <vector>
#endif

class [[maybe_unused]] DriverAllocations {
public:
#ifdef MAKEOVER_LEAK_CHECKS
    DriverAllocations() {
        __lsan_disable();
    }
    ~DriverAllocations() {
        std::vector<std::string> loaded;
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* names) {
                if (info->dlpi_name && *info->dlpi_name)
                    static_cast<std::vector<std::string>*>(names)->emplace_back(info->dlpi_name);
                return 0;
            },
            &loaded);
        for (const std::string& name : loaded) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        __lsan_enable();
    }
#else
    DriverAllocations() = default;
#endif
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};
