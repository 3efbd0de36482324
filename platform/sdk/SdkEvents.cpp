/*
 * Builds one JSON object per event and passes it to the installed sink, which SdkEvents owns;
 * installing another destroys the former one. It also holds the file sink's append and the
 * recording sink's lookup by event name.
 */
#include "platform/sdk/SdkEvents.h"

#include <chrono>
#include <fstream>

#include <fmt/chrono.h>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/sdk/JsonLinesSink.h"
#include "platform/sdk/RecordingSdkSink.h"

SdkEvents& SdkEvents::Get() {
    return World::Current().Service<SdkEvents>();
}
SdkEvents& SdkEvents::Of(World& world) {
    return world.Service<SdkEvents>();
}

void SdkEvents::UseSaveFolder(const std::filesystem::path& folder) {
    m_sink = std::make_unique<JsonLinesSink>(folder / kFileName);
}

void SdkEvents::UseSink(std::unique_ptr<SdkEventSink> sink) {
    m_sink = std::move(sink);
}

RecordingSdkSink& SdkEvents::UseRecording() {
    auto recording = std::make_unique<RecordingSdkSink>();
    // Taken before the move empties the pointer; the reference is valid until another sink is
    // installed.
    RecordingSdkSink& out = *recording;
    m_sink = std::move(recording);
    return out;
}

void SdkEvents::Send(const std::string& sdk, const std::string& event, const nlohmann::ordered_json& fields) {
    if (!m_sink) UseSaveFolder(".");
    nlohmann::ordered_json line;
    line["sdk"] = sdk;
    line["event"] = event;
    line["time"] = Time::time;
    line["utc"] =
        fmt::format("{:%Y-%m-%dT%H:%M:%SZ}",
                    fmt::gmtime(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now())));
    if (fields.is_object()) {
        // A field named like a common one, such as "time", replaces that value in its original
        // position. Fields that are not an object, such as the default null, add nothing.
        for (const auto& [key, value] : fields.items()) line[key] = value;
    }
    m_sink->Send(line);
}

void JsonLinesSink::Send(const nlohmann::ordered_json& event) {
    std::ofstream out(m_file, std::ios::app);
    if (out) out << event.dump() << '\n';
    if (out) {
        m_failed = false;
        return;
    }
    // Only the first failure in a row is logged; a later success clears the flag, so the next
    // failure is reported again.
    if (m_failed) return;
    m_failed = true;
    Log::ErrorF("Failed to write analytics event '{}' to '{}': the file cannot be opened for appending.",
                event.value("event", std::string()), m_file.string());
}

std::vector<nlohmann::ordered_json> RecordingSdkSink::Named(const std::string& name) const {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& e : m_events) {
        if (e.value("event", std::string()) == name) out.push_back(e);
    }
    return out;
}
