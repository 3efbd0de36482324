/*
 * Answers from g_pretend when it holds a value, even false, and otherwise from a constant fixed at
 * compile time.
 */
#include "platform/sdk/Platform.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace {
#if defined(__APPLE__) && TARGET_OS_IPHONE
constexpr bool kIsIPhone = true;
#else
constexpr bool kIsIPhone = false;
#endif

std::optional<bool> g_pretend;
}  // namespace

bool Platform::IsIPhone() {
    return g_pretend.value_or(kIsIPhone);
}

void Platform::PretendIPhone(std::optional<bool> value) {
    g_pretend = value;
}
