/*
 * Keeps one process-wide state made of two switches and a line list. The helpers in the header end
 * in Write, which checks the switches separately, so a line can be printed, stored, both or
 * neither. Turning capture off keeps the lines already held until ClearCaptured.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace {
struct LogState {
    bool capture = false;
    bool echo = true;
    std::vector<LogLine> lines;
};
LogState& State() {
    // Built on first use, so logging already works while other files' static variables are being
    // initialised.
    static LogState s;
    return s;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    if (s.echo) {
        // A string_view need not end in a terminator, so the length is passed to printf.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (s.capture) s.lines.push_back({level, std::string(text)});
}

void Log::SetCapture(bool on) {
    State().capture = on;
}
void Log::SetEcho(bool on) {
    State().echo = on;
}
const std::vector<LogLine>& Log::Captured() {
    return State().lines;
}
void Log::ClearCaptured() {
    State().lines.clear();
}

bool Log::Contains(std::string_view text, LogLevel level) {
    for (const auto& line : State().lines) {
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    }
    return false;
}
