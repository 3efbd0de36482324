/*
 * Imitates the social SDK locally: calls are recorded through SdkEvents, and initialisation
 * completes from a FrameQueue callback.
 */
#include "platform/sdk/SocialSdk.h"

#include "platform/core/World.h"
#include "platform/sdk/FrameQueue.h"
#include "platform/sdk/SdkEvents.h"

namespace {
constexpr const char* kSdk = "social";
}

SocialSdk& SocialSdk::Get() {
    return World::Current().Service<SocialSdk>();
}
SocialSdk& SocialSdk::Of(World& world) {
    return world.Service<SocialSdk>();
}

void SocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
    m_onHideGame = std::move(onHideGame);
    FrameQueue::Get().Post([this, done = std::move(onInitComplete)] {
        // m_initSucceeds is read when the callback runs, so a change made after Init still counts.
        // The result is stored before done, which may check IsInitialized().
        m_initialized = m_initSucceeds;
        SdkEvents::Get().Send(kSdk, "initialize", {{"ok", m_initialized}});
        if (done) done();
    });
}

void SocialSdk::ActivateApp() {
    SdkEvents::Get().Send(kSdk, "activate_app");
}

void SocialSdk::SetGameShown(bool shown) {
    SdkEvents::Get().Send(kSdk, "visibility", {{"shown", shown}});
    if (m_onHideGame) m_onHideGame(shown);
}
