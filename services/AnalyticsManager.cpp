/*
 * Starts the social and analytics SDKs when the component awakes, then forwards game events to the
 * analytics SDK. Awake publishes Instance first, then starts the social SDK and after it the
 * analytics SDK, which on an iPhone waits for the answer to the tracking request. Level results
 * are mapped to the SDK's own status and sent as progression events. Other events and button
 * clicks are joined into one "name:data" text and sent as design events.
 */
#include "services/AnalyticsManager.h"

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/sdk/Platform.h"
#include "platform/sdk/SocialSdk.h"

MAKEOVER_ENUM(LevelStatus, {"FAIL", LevelStatus::FAIL}, {"START", LevelStatus::START},
              {"COMPLETE", LevelStatus::COMPLETE});
MAKEOVER_ENUM(ButtonName, {"SETTING", ButtonName::SETTING});

// The quoted names are plain strings, so renaming a C++ method does not rename its entry here.
MAKEOVER_COMPONENT(AnalyticsManager, Component) {
    type.Method("InitCallback", &AnalyticsManager::InitCallback)
        .Method("InitializeSocialSdk", &AnalyticsManager::InitializeSocialSdk)
        .Method("InitializeAnalyticsSdk", &AnalyticsManager::InitializeAnalyticsSdk);
}

void AnalyticsManager::Awake() {
    Instance = this;
    InitializeSocialSdk();
    InitializeAnalyticsSdk();
}

void AnalyticsManager::InitializeSocialSdk() {
    SocialSdk& social = SocialSdk::Get();
    // Init is skipped when the SDK is already up; only the activation event is sent again.
    if (social.IsInitialized()) {
        Log::Debug("Already initialized, signal an app activation App Event");
        social.ActivateApp();
        return;
    }
    Log::Debug("Initializing the social SDK");
    // The callbacks hold a Ref and test it before use, so a call that comes when the Ref is empty
    // does nothing.
    Ref<AnalyticsManager> self(this);
    social.Init(
        [self] {
            if (self) self->InitCallback();
        },
        [self](bool shown) {
            if (self) self->OnHideGame(shown);
        });
}

void AnalyticsManager::InitCallback() {
    SocialSdk& social = SocialSdk::Get();
    // The callback brings no result, so success is read from the SDK itself; after a failure no
    // activation event is sent.
    if (!social.IsInitialized()) {
        Log::Debug("Failed to initialize the social SDK");
        return;
    }
    Log::Debug("Signal an app activation App Event");
    social.ActivateApp();
    Log::Debug("The game continues with the social SDK");
}

void AnalyticsManager::OnHideGame(bool isGameShown) {
    Log::Debug(std::string("Social SDK: is game shown: ") + (isGameShown ? "True" : "False"));
}

void AnalyticsManager::InitializeAnalyticsSdk() {
    // On an iPhone this object goes along as the listener, and Initialize is left to whichever
    // TrackingPermission method is called with the answer. Elsewhere no question is asked and the
    // SDK starts at once.
    if (Platform::IsIPhone()) {
        AnalyticsSdk::Get().RequestTrackingPermission(*this);
    } else {
        AnalyticsSdk::Get().Initialize();
    }
}

// All four answers, denial included, end in Initialize; they differ only in what they log.
void AnalyticsManager::TrackingPermissionNotDetermined() {
    Log::Debug("Tracking permission: not determined");
    AnalyticsSdk::Get().Initialize();
}
void AnalyticsManager::TrackingPermissionRestricted() {
    Log::Debug("Tracking permission: restricted");
    AnalyticsSdk::Get().Initialize();
}
void AnalyticsManager::TrackingPermissionDenied() {
    Log::Debug("Tracking permission: denied");
    AnalyticsSdk::Get().Initialize();
}
void AnalyticsManager::TrackingPermissionAuthorized() {
    Log::Debug("Tracking permission: authorized");
    AnalyticsSdk::Get().Initialize();
}

std::string AnalyticsManager::StatusName(LevelStatus levelStatus) {
    switch (levelStatus) {
        case LevelStatus::FAIL:
            return "FAIL";
        case LevelStatus::START:
            return "START";
        case LevelStatus::COMPLETE:
            return "COMPLETE";
    }
    // Reached only by a value cast from outside the enumeration: 5 gives the text "5".
    return std::to_string(static_cast<int32_t>(levelStatus));
}

void AnalyticsManager::LevelEvent(LevelStatus levelStatus, const std::string& level,
                                  const std::optional<std::string>& score) {
    // The log line is written before the range check in AnalyticsProgressionEvent, so a status
    // that is not sent still shows up in the log.
    Log::Debug("LevelEvent : " + StatusName(levelStatus) + "  level  : " + level + "  score " +
               score.value_or(""));
    AnalyticsProgressionEvent(levelStatus, level, score);
}

ProgressionStatus AnalyticsManager::GetLevelStatus(LevelStatus levelStatus) {
    switch (levelStatus) {
        case LevelStatus::FAIL:
            return ProgressionStatus::Fail;
        case LevelStatus::START:
            return ProgressionStatus::Start;
        case LevelStatus::COMPLETE:
            return ProgressionStatus::Complete;
    }
    return ProgressionStatus::Undefined;
}

void AnalyticsManager::AnalyticsProgressionEvent(LevelStatus levelStatus, const std::string& level,
                                                 const std::optional<std::string>& score) {
    const auto value = static_cast<int32_t>(levelStatus);
    // Keeps out values that GetLevelStatus would turn into Undefined: 3 is dropped here, while 0,
    // 1 and 2 go on.
    if (value < 0 || value > 2) return;
    ProgressionStatus status = GetLevelStatus(levelStatus);
    // An empty score counts as no score, so the call with a score always carries some text.
    if (!score || score->empty()) {
        AnalyticsSdk::Get().ProgressionEvent(status, level);
    } else {
        AnalyticsSdk::Get().ProgressionEvent(status, level, *score);
    }
}

void AnalyticsManager::AnalyticsLogEvent(const std::string& eventName,
                                         const std::optional<std::string>& eventData) {
    AnalyticsSdk::Get().DesignEvent(eventName + ":" + eventData.value_or(""));
}

void AnalyticsManager::LogEvent(const std::string& eventName, const std::optional<std::string>& eventData) {
    AnalyticsLogEvent(eventName, eventData);
}

void AnalyticsManager::ButtonEvent(const std::string& buttonName) {
    // With the name "Shop" the SDK receives "button_click:Shop".
    AnalyticsLogEvent("button_click", buttonName);
}

void AnalyticsManager::ButtonEvent(ButtonName) {}
