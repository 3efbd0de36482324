/*
 * Buzzes the phone for 10 ms on a light impact and 25 ms on any other.
 */
#include "platform/app/web/WebHaptics.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, makeover_vibrate, (int ms), {
    if (navigator.vibrate) navigator.vibrate(ms);
});
// clang-format on

void WebHaptics::Impact(HapticImpact impact) {
    makeover_vibrate(impact == HapticImpact::Light ? 10 : 25);
}
