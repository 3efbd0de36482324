#pragma once
// Stand-in for the analytics SDK: initialise, the tracking-permission prompt, progression and
// design events. Events go to SdkEvents with "sdk": "analytics":
//   initialize                                        when initialisation completes
//   tracking_permission  {"answer": "authorized"}     when the prompt is answered
//   progression          {"status": "start", "levels": ["03", "HAIR"]}
//   design               {"id": "button_click:SETTING"}
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/sdk/TrackingPermissionListener.h"

class Object;
class World;

// The SDK's progression status, numbered as the SDK numbers it.
enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

class AnalyticsSdk {
public:
    static AnalyticsSdk& Get();
    static AnalyticsSdk& Of(World& world);

    // Completes on a later frame; then isInitialized() and `onDone` (when given).
    void Initialize(std::function<void()> onDone = {});
    bool isInitialized() const { return m_initialized; }

    // Shows the device's prompt; on a later frame the listener hears the answer (a listener that is
    // a component destroyed meanwhile hears nothing). Only an iPhone asks: elsewhere the request is
    // refused with an error line and no answer comes.
    void RequestTrackingPermission(TrackingPermissionListener& listener);
    // Tests: the answer the prompt gives (a person would choose; the stand-in says authorized).
    void SetTrackingAnswer(TrackingPermission answer) { m_answer = answer; }

    void ProgressionEvent(ProgressionStatus status, const std::string& level1);
    void ProgressionEvent(ProgressionStatus status, const std::string& level1, const std::string& level2);
    void DesignEvent(const std::string& id);

    static const char* StatusName(ProgressionStatus status);
    static const char* AnswerName(TrackingPermission answer);

private:
    bool m_initialized = false;
    TrackingPermission m_answer = TrackingPermission::Authorized;
};
