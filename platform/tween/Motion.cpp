#include "platform/tween/Motion.h"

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
float Flight(float seconds) {
    return g_reduced ? seconds * 0.5f : seconds;
}
int Particles(int count) {
    if (!g_reduced || count <= 0) return count;
    return (count + 2) / 3;
}
}  // namespace Motion
