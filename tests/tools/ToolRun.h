#pragma once
// Runs a cooker executable the way the build does and captures what it prints.
#include <filesystem>
#include <string>
#include <vector>

struct ToolResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

ToolResult RunTool(const std::vector<std::string>& argv);

// A fresh folder under the system temp folder, removed when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
