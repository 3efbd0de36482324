/*
 * Raises the splash screen on Start and logs when it has gone, provided the component's Ref still
 * holds then.
 */
#include "ui/SplashStarter.h"

#include "platform/core/Reflect.h"
#include "ui/SplashScreen.h"

MAKEOVER_COMPONENT(SplashStarter, Component) {
    type.Method("OnSplashDone", &SplashStarter::OnSplashDone);
}

void SplashStarter::Start() {
    Ref<SplashStarter> self(this);
    SplashScreen::SetActive(true, [self] {
        if (self) self->OnSplashDone();
    });
}

void SplashStarter::OnSplashDone() {
    Log::Debug("Splash screen done");
}
