/*
 * Keeps one process-wide flag, off until SetReduced turns it on, that halves flight times and
 * thins particle bursts; the system's preference is merely reported, so a caller has to hand it to
 * SetReduced.
 */
#include "platform/tween/Motion.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(int, makeover_prefers_reduced_motion, (), {
    return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
});
// clang-format on
#endif

namespace {
bool g_reduced = false;
}

namespace Motion {
bool Reduced() {
    return g_reduced;
}
void SetReduced(bool reduced) {
    g_reduced = reduced;
}
bool SystemPrefersReduced() {
#ifdef __EMSCRIPTEN__
    return makeover_prefers_reduced_motion() != 0;
#else
    return false;
#endif
}
float Flight(float seconds) {
    return g_reduced ? seconds * 0.5f : seconds;
}
int Particles(int count) {
    if (!g_reduced || count <= 0) return count;
    // Rounds up: 1 gives 1, 4 gives 2, 9 gives 3.
    return (count + 2) / 3;
}
}  // namespace Motion
