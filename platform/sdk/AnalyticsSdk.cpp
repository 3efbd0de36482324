/*
 * Turns analytics calls into named events with JSON fields and hands them to SdkEvents.
 * Progression and design events are sent within the call, while initialisation and the permission
 * answer go through FrameQueue, so their callbacks never run inside the request. Nothing here
 * checks m_initialized: events sent before Initialize go out as well.
 */
#include "platform/sdk/AnalyticsSdk.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/sdk/FrameQueue.h"
#include "platform/sdk/Platform.h"
#include "platform/sdk/SdkEvents.h"

namespace {
constexpr const char* kSdk = "analytics";
}

AnalyticsSdk& AnalyticsSdk::Get() {
    return World::Current().Service<AnalyticsSdk>();
}
AnalyticsSdk& AnalyticsSdk::Of(World& world) {
    return world.Service<AnalyticsSdk>();
}

void AnalyticsSdk::Initialize(std::function<void()> onDone) {
    FrameQueue::Get().Post([this, onDone = std::move(onDone)] {
        // The flag is set and the event sent before onDone, so a callback that asks
        // isInitialized() hears true and its own events follow this one.
        m_initialized = true;
        SdkEvents::Get().Send(kSdk, "initialize");
        if (onDone) onDone();
    });
}

void AnalyticsSdk::RequestTrackingPermission(TrackingPermissionListener& listener) {
    if (!Platform::IsIPhone()) {
        Log::Error("Failed to request tracking permission: only an iPhone shows that prompt.");
        return;
    }
    // A listener that is a scene object may be gone by the time the answer comes.
    Ref<Object> life(dynamic_cast<Object*>(&listener));
    // Tells a listener that was never a scene object from one since destroyed, as `life` is empty
    // for both. The first kind is called without a check, so its owner must keep it alive until
    // the answer.
    const bool guarded = static_cast<bool>(life);
    FrameQueue::Get().Post([this, &listener, life, guarded] {
        // Leaves before the event too: a listener that is gone means no tracking_permission line.
        if (guarded && !life) return;
        // Read when the answer is delivered, so a SetTrackingAnswer made after the request still
        // counts. The copy keeps the event and the callback in agreement.
        const TrackingPermission answer = m_answer;
        SdkEvents::Get().Send(kSdk, "tracking_permission", {{"answer", AnswerName(answer)}});
        switch (answer) {
            case TrackingPermission::NotDetermined:
                listener.TrackingPermissionNotDetermined();
                break;
            case TrackingPermission::Restricted:
                listener.TrackingPermissionRestricted();
                break;
            case TrackingPermission::Denied:
                listener.TrackingPermissionDenied();
                break;
            case TrackingPermission::Authorized:
                listener.TrackingPermissionAuthorized();
                break;
        }
    });
}

void AnalyticsSdk::ProgressionEvent(ProgressionStatus status, const std::string& level1) {
    // array() keeps a single level a list: "03" goes out as ["03"], the same shape as with two
    // levels.
    SdkEvents::Get().Send(
        kSdk, "progression",
        {{"status", StatusName(status)}, {"levels", nlohmann::ordered_json::array({level1})}});
}

void AnalyticsSdk::ProgressionEvent(ProgressionStatus status, const std::string& level1,
                                    const std::string& level2) {
    SdkEvents::Get().Send(
        kSdk, "progression",
        {{"status", StatusName(status)}, {"levels", nlohmann::ordered_json::array({level1, level2})}});
}

void AnalyticsSdk::DesignEvent(const std::string& id) {
    SdkEvents::Get().Send(kSdk, "design", {{"id", id}});
}

const char* AnalyticsSdk::StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Undefined:
            return "undefined";
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    // Reached only by a number cast to the enum that matches none of its values.
    return "undefined";
}

const char* AnalyticsSdk::AnswerName(TrackingPermission answer) {
    switch (answer) {
        case TrackingPermission::NotDetermined:
            return "not_determined";
        case TrackingPermission::Restricted:
            return "restricted";
        case TrackingPermission::Denied:
            return "denied";
        case TrackingPermission::Authorized:
            return "authorized";
    }
    return "not_determined";
}
