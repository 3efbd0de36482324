/*
 * Declares a component that is also a listener for the tracking permission, so it can pass itself
 * to the analytics SDK and get the answer back. Game code reaches it through the static Instance,
 * which Awake fills. Events come in through LevelEvent, LogEvent and ButtonEvent, which hand over
 * to the Analytics methods; scores and event data are optional.
 */
#pragma once
// The game's one gateway to the analytics and social SDKs: starts both and reports level and
// design events.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/TrackingPermissionListener.h"

// A new value needs more than a line here: the 0 to 2 range check in AnalyticsProgressionEvent,
// the switches in StatusName and GetLevelStatus, and the MAKEOVER_ENUM list must grow with it.
enum class LevelStatus : int32_t { FAIL = 0, START = 1, COMPLETE = 2 };

enum class ButtonName : int32_t { SETTING = 0 };

struct EventKeyData {
    static inline const std::string LevelStartKey = "level_start";
    static inline const std::string LevelCompleteKey = "level_complete";
    static inline const std::string LevelFailKey = "level_fail";
};

class AnalyticsManager : public Component, public TrackingPermissionListener {
public:
    static inline Ref<AnalyticsManager> Instance;

    void Awake() override;

    void LevelEvent(LevelStatus levelStatus, const std::string& level,
                    const std::optional<std::string>& score = std::nullopt);
    void LogEvent(const std::string& eventName, const std::optional<std::string>& eventData = std::nullopt);
    void ButtonEvent(const std::string& buttonName);
    void ButtonEvent(ButtonName buttonName);

    // Gives ProgressionStatus::Undefined for a value outside the enumeration.
    static ProgressionStatus GetLevelStatus(LevelStatus levelStatus);

    void AnalyticsProgressionEvent(LevelStatus levelStatus, const std::string& level,
                                   const std::optional<std::string>& score = std::nullopt);
    void AnalyticsLogEvent(const std::string& eventName,
                           const std::optional<std::string>& eventData = std::nullopt);

    void InitializeSocialSdk();
    void InitCallback();
    void OnHideGame(bool isGameShown);
    void InitializeAnalyticsSdk();

    void TrackingPermissionNotDetermined() override;
    void TrackingPermissionRestricted() override;
    void TrackingPermissionDenied() override;
    void TrackingPermissionAuthorized() override;

    // The enumeration's name, or its number for a value outside it.
    static std::string StatusName(LevelStatus levelStatus);
};
