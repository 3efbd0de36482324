/*
 * Builds each analytics event as an ordered JSON object and passes it to the installed sink, and
 * defines how the file and recording sinks work. Send puts the common fields first and the
 * caller's after them; the file sink then turns the object into one line, and AppendLine opens,
 * writes and closes the file for that line alone. Installing a sink destroys the one before it.
 */
#include "platform/sdk/SdkEvents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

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
    // Taken before the move; it refers to the heap object, so it holds until another sink is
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
    // The default argument is JSON null, which is skipped here. A field named like a common one
    // replaces its value but keeps its place.
    if (fields.is_object()) {
        for (const auto& [key, value] : fields.items()) line[key] = value;
    }
    m_sink->Send(line);
}

namespace {
// Appends the line whole or not at all; empty, or why it could not.
std::string AppendLine(const std::filesystem::path& file, const std::string& line) {
    // Non-blocking, so a FIFO with no reader fails at once instead of waiting for one.
    const int fd = open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == ENXIO) return "it is a FIFO, not a regular file";
        return "the file cannot be opened for appending";
    }
    // A FIFO that has a reader opens without error, so the type is checked too.
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return S_ISFIFO(st.st_mode) ? "it is a FIFO, not a regular file" : "it is not a regular file";
    }
    std::size_t done = 0;
    int error = 0;
    // A write may take only part: if 80 of 120 bytes go in, the next pass starts at offset 80 with
    // 40 left.
    while (done < line.size()) {
        const ssize_t n = write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // A torn line would spoil the file for every reader of lines.
    if (error != 0 && done > 0) {
        // st_size was read before writing, so a 500-byte file that grew to 580 is cut back to 500.
        const int undone = ftruncate(fd, st.st_size);
        (void)undone;  // the write's error is the one worth saying
    }
    if (close(fd) != 0 && error == 0) error = errno;
    return error == 0 ? std::string() : std::strerror(error);
}
}  // namespace

void JsonLinesSink::Send(const nlohmann::ordered_json& event) {
    const std::string why = AppendLine(m_file, event.dump() + '\n');
    if (why.empty()) {
        // A success re-arms the report, so each unbroken run of failures logs one line.
        m_failed = false;
        return;
    }
    if (m_failed) return;
    m_failed = true;
    Log::ErrorF("Failed to write analytics event '{}' to '{}': {}.", event.value("event", std::string()),
                m_file.string(), why);
}

std::vector<nlohmann::ordered_json> RecordingSdkSink::Named(const std::string& name) const {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& e : m_events) {
        if (e.value("event", std::string()) == name) out.push_back(e);
    }
    return out;
}
