#pragma once
// Plays an automation script, one command a line ('#' starts a comment line, "double quotes" keep
// spaces in an argument). The whole script is read and checked first; then, before every frame,
// commands run until one needs frames (a wait, a gesture, a screenshot). Any failure names the line:
//   Failed to run script 'smoke.txt': line 4: 'Canvas/Menu/Play' is covered by 'Canvas/Popup'.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/ScriptContext.h"

class ScriptRunner {
public:
    enum class Status { Running, Finished, Failed };
    // No script is longer; a longer file is refused before it is parsed.
    static constexpr std::size_t kMaxBytes = 4 << 20;

    // nullptr with `error` (the full message) when the file cannot be read or a line is wrong.
    static std::unique_ptr<ScriptRunner> Load(const std::filesystem::path& file, ScriptContext::Host host,
                                              std::string& error);
    // The same from text; `name` stands for the file in messages.
    static std::unique_ptr<ScriptRunner> FromText(const std::string& name, const std::string& text,
                                                  ScriptContext::Host host, std::string& error);

    // Before each frame. Running: a command holds the coming frame. Finished: the last line is done
    // or quit ran. Failed: see error().
    Status BeforeFrame();
    const std::string& error() const { return m_error; }
    ScriptContext& context() { return m_context; }

    // Splits a line into words; false with `error` for an unclosed quote.
    static bool Tokenize(const std::string& line, std::vector<std::string>& words, std::string& error);

private:
    struct Line {
        int number;
        std::string command;
        std::vector<std::string> args;
    };
    ScriptRunner(std::string name, std::vector<Line> lines, ScriptContext::Host host);
    static std::string Message(const std::string& name, int line, const std::string& why);

    std::string m_name;
    std::vector<Line> m_lines;
    size_t m_next = 0;
    ScriptContext m_context;
    std::string m_error;
    bool m_failed = false;
};
