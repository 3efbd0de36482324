#pragma once
// Review sheets of the game's screens: the shots <dir>/layout_<screen>_<W>x<H>.png that the
// screen layout test writes, one sheet per window shape (<dir>/sheet_<W>x<H>.png), each screen at
// half size in its own cell with its name below, in the order the test reaches them.
#include <filesystem>
#include <vector>

class ScreenSheet {
public:
    // Returns the sheets written; throws CookError naming the file at fault, or the folder when it
    // holds no shots.
    static std::vector<std::filesystem::path> Write(const std::filesystem::path& shots,
                                                    const std::filesystem::path& font);
};
