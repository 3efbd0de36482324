#pragma once
// Debug, warning and error lines: to stderr and, when capturing, to a list tests can read.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Debug, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <class... A>
    static void DebugF(fmt::format_string<A...> f, A&&... a) {
        Debug(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void WarningF(fmt::format_string<A...> f, A&&... a) {
        Warning(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void ErrorF(fmt::format_string<A...> f, A&&... a) {
        Error(fmt::format(f, std::forward<A>(a)...));
    }

    static void Write(LogLevel level, std::string_view text);

    // Capture keeps every line in memory; echo controls the stderr copy (on by default).
    static void SetCapture(bool on);
    static void SetEcho(bool on);
    static const std::vector<LogLine>& Captured();
    static void ClearCaptured();
    // True when a captured line of that level contains the text.
    static bool Contains(std::string_view text, LogLevel level = LogLevel::Error);
};
