#pragma once
// Where the game keeps its saves and finds its content.
#include <filesystem>
#include <string>

struct AppPaths {
    // --save-dir when given, else $XDG_DATA_HOME/makeover-days, else ~/.local/share/makeover-days.
    static std::filesystem::path SaveFolder(const std::string& saveDirOption);
    // The folder of the running executable (empty when unknown).
    static std::filesystem::path ExecutableFolder();
    // <exe dir>/cooked, else the build tree's cooked/ (runs from elsewhere, e.g. tests).
    static std::filesystem::path CookedFolder();
    // The authored content/ of the source tree, else ./content.
    static std::filesystem::path ContentFolder();
};
