/*
 * Reads a script into numbered command lines and plays them, one call of BeforeFrame per frame.
 * Load reads the file within a size limit and hands the text to FromText, which splits it into
 * words and checks the commands and arguments, so a mistake on the last line is reported before
 * the first command runs. BeforeFrame then alternates between the context's queued steps and the
 * next line, and a command starts only when the steps before it are over.
 */
#include "platform/app/ScriptRunner.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/app/ScriptCommands.h"
#include "platform/core/RegularFile.h"

ScriptRunner::ScriptRunner(std::string name, std::vector<Line> lines, ScriptContext::Host host)
    : m_name(std::move(name)), m_lines(std::move(lines)), m_context(std::move(host)) {}

// Adds the full stop itself, so `why` comes without one.
std::string ScriptRunner::Message(const std::string& name, int line, const std::string& why) {
    return "Failed to run script '" + name + "': line " + std::to_string(line) + ": " + why + ".";
}

// A quote opens a quoted word only at the word's start: "Main Menu/Play" in quotes is one word,
// while a"b c" splits into a"b and c". There is no escape for a quote inside quotes, and an empty
// pair gives an empty word.
bool ScriptRunner::Tokenize(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        std::string word;
        if (line[i] == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                error = "a quote is not closed";
                return false;
            }
            word = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return true;
}

std::unique_ptr<ScriptRunner> ScriptRunner::Load(const std::filesystem::path& file, ScriptContext::Host host,
                                                 std::string& error) {
    std::error_code ec;
    // The error_code form does not throw; when the path cannot be examined it returns false and
    // the later tests decide.
    if (std::filesystem::is_directory(file, ec)) {
        error = "Failed to run script '" + file.string() + "': it is a folder, not a file.";
        return nullptr;
    }
    // A FIFO with no writer would block the open for ever.
    if (const std::string other = RegularFile::WhatElse(file); !other.empty()) {
        error = "Failed to run script '" + file.string() + "': it is " + other + ", not a regular file.";
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "Failed to run script '" + file.string() + "': the file cannot be read.";
        return nullptr;
    }
    // Read in pieces up to the limit, so an endless source (a device, a pipe) is refused, not swallowed.
    std::string text;
    char buffer[64 * 1024];
    // The last piece is usually shorter than the buffer, which makes read() fail although bytes
    // arrived; gcount() keeps that piece from being lost.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxBytes) {
            error = "Failed to run script '" + file.string() + "': it is longer than " +
                    std::to_string(kMaxBytes) + " bytes.";
            return nullptr;
        }
    }
    // The loop ends the same way at the end of the file and on a read error; only bad() tells them
    // apart, so half a script is not run.
    if (in.bad()) {
        error = "Failed to run script '" + file.string() + "': the file cannot be read.";
        return nullptr;
    }
    return FromText(file.string(), text, std::move(host), error);
}

std::unique_ptr<ScriptRunner> ScriptRunner::FromText(const std::string& name, const std::string& text,
                                                     ScriptContext::Host host, std::string& error) {
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string raw;
    // Blank and comment lines are counted too, so the numbers in messages match the file.
    for (int number = 1; std::getline(in, raw); ++number) {
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::vector<std::string> words;
        std::string why;
        if (!Tokenize(raw, words, why)) {
            error = Message(name, number, why);
            return nullptr;
        }
        // A comment takes a whole line. In "wait 5 # pause" the words after 5 are arguments, and
        // the check refuses them.
        if (words.empty() || words.front().starts_with("#")) continue;
        const ScriptCommands::Entry* entry = ScriptCommands::Find(words.front());
        if (!entry) {
            error = Message(name, number, "unknown command '" + words.front() + "'");
            return nullptr;
        }
        std::vector<std::string> args(words.begin() + 1, words.end());
        if (entry->check && !entry->check(args, why)) {
            error = Message(name, number, words.front() + ": " + why);
            return nullptr;
        }
        lines.push_back({number, words.front(), std::move(args)});
    }
    return std::unique_ptr<ScriptRunner>(new ScriptRunner(name, std::move(lines), std::move(host)));
}

// A failure is final: later calls return Failed again without running anything, and m_error keeps
// its message.
ScriptRunner::Status ScriptRunner::BeforeFrame() {
    if (m_failed) return Status::Failed;
    for (;;) {
        // Steps are drained before the next line is read, so a command such as tap sees the state
        // the previous gestures left.
        if (m_context.RunSteps()) return Status::Running;
        // After a quit the remaining lines are not run.
        if (m_context.quitRequested() || m_next >= m_lines.size()) return Status::Finished;
        const Line& line = m_lines[m_next++];
        // Looked up again by name, so a command registered anew since loading runs in its newer
        // form.
        const ScriptCommands::Entry* entry = ScriptCommands::Find(line.command);
        std::string why;
        if (!entry) why = "unknown command '" + line.command + "'";
        if (entry && !entry->run(m_context, line.args, why)) {
            if (why.empty()) why = "the command failed";
        } else if (entry) {
            // Back to RunSteps, which starts what was just queued before this same frame. Commands
            // that take no frame, such as dump, run through here one after another in a single
            // call.
            continue;
        }
        m_error = Message(m_name, line.number, line.command + ": " + why);
        m_failed = true;
        return Status::Failed;
    }
}
