#pragma once
// Review sheets of the cooked art: one PNG per top-level art group, each sprite on a checker
// background in its own cell, its pivot marked with a cross and, with a font, its name below.
#include <filesystem>
#include <string>
#include <vector>

class ContactSheet {
public:
    // Reads <cooked>/art/index.json and its pages, writes <cooked>/contact/<group>.png.
    // Returns the sheets written; throws CookError naming the file at fault.
    static std::vector<std::filesystem::path> Write(const std::filesystem::path& cookedDir,
                                                    const std::filesystem::path& font);
};
