#pragma once
// Runs the whole app in this process, headless on the fixture content (tests/platform/app/fixtures)
// with a fresh save folder, and keeps its log.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/AppOptions.h"

class AppRun {
public:
    AppRun();
    ~AppRun();

    // Headless options on the fixture scene, saving into saveDir.
    AppOptions Options() const;
    // Runs with those options; the exit code.
    int Run(const AppOptions& options);
    // Writes a script file in the save folder and runs it; the exit code.
    int RunScript(const std::string& script, AppOptions options);
    // The saved integer after the run (the store reopened).
    int SavedInt(const std::string& key) const;
    bool LogHas(const std::string& text) const;

    std::filesystem::path saveDir;
};
