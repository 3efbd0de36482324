#pragma once
// Where the analytics and social stand-ins send their events: one JSON object per event.
#include <nlohmann/json.hpp>

class SdkEventSink {
public:
    virtual ~SdkEventSink() = default;
    virtual void Send(const nlohmann::ordered_json& event) = 0;
};
