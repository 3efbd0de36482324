#pragma once
// Appends each event as one line of compact JSON to a file (the save folder's analytics.jsonl).
// A file that cannot be written costs one error line; the game goes on.
#include <filesystem>

#include "platform/sdk/SdkEventSink.h"

class JsonLinesSink : public SdkEventSink {
public:
    explicit JsonLinesSink(std::filesystem::path file) : m_file(std::move(file)) {}
    void Send(const nlohmann::ordered_json& event) override;
    const std::filesystem::path& file() const { return m_file; }

private:
    std::filesystem::path m_file;
    bool m_failed = false;  // reported once
};
