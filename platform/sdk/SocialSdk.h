#pragma once
// Stand-in for the social network's SDK: initialise (the completion callback comes on a later
// frame), the app-activation event and the game-visibility callback. Events go to SdkEvents with
// "sdk": "social": initialize {"ok": true}, activate_app, visibility {"shown": false}.
#include <functional>

class World;

class SocialSdk {
public:
    static SocialSdk& Get();
    static SocialSdk& Of(World& world);

    bool IsInitialized() const { return m_initialized; }
    // `onInitComplete` runs on a later frame, after IsInitialized() has become true (or stayed false
    // when initialisation fails); `onHideGame` is told whenever the game is hidden or shown again.
    void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame = {});
    void ActivateApp();

    // The app (or a test) reports the game being covered by the SDK's interface or shown again.
    void SetGameShown(bool shown);
    // Tests: whether the next initialisation succeeds.
    void SetInitSucceeds(bool value) { m_initSucceeds = value; }

private:
    bool m_initialized = false;
    bool m_initSucceeds = true;
    std::function<void(bool)> m_onHideGame;
};
