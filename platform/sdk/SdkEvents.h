#pragma once
// The event log both SDK stand-ins write to. By default it appends to analytics.jsonl in the save
// folder: the app names that folder (UseSaveFolder); without it, the working folder. Tests record.
// Every event carries "sdk", "event", the game time and the wall-clock time, then its own fields.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdk/SdkEventSink.h"

class RecordingSdkSink;
class World;

class SdkEvents {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    static SdkEvents& Get();
    static SdkEvents& Of(World& world);

    void UseSaveFolder(const std::filesystem::path& folder);
    void UseSink(std::unique_ptr<SdkEventSink> sink);
    RecordingSdkSink& UseRecording();

    // `fields` is an object whose members follow the common ones.
    void Send(const std::string& sdk, const std::string& event, const nlohmann::ordered_json& fields = {});

private:
    std::unique_ptr<SdkEventSink> m_sink;
};
