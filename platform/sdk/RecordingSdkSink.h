#pragma once
// The tests' sink: every event in order.
#include <string>
#include <vector>

#include "platform/sdk/SdkEventSink.h"

class RecordingSdkSink : public SdkEventSink {
public:
    void Send(const nlohmann::ordered_json& event) override { m_events.push_back(event); }
    const std::vector<nlohmann::ordered_json>& events() const { return m_events; }
    // The events whose "event" is that name.
    std::vector<nlohmann::ordered_json> Named(const std::string& name) const;
    void Clear() { m_events.clear(); }

private:
    std::vector<nlohmann::ordered_json> m_events;
};
