#pragma once
// Which pictures share atlas pages: content/art/pages.json lists groups of asset-id patterns, so
// what one screen draws sits on pages of its own and the game uploads only the pages it draws.
#include <filesystem>
#include <string>
#include <vector>

class PageGroups {
public:
    // Reads `file`; without it every picture is in one group. Throws CookError naming the file and
    // the field.
    static PageGroups Read(const std::filesystem::path& file);

    // The group of each id (the first whose pattern matches; the unlisted after all groups), as
    // indices in [0, count()). Throws CookError for a pattern that matches nothing (a typo).
    std::vector<int> Assign(const std::vector<std::string>& ids) const;
    int count() const { return static_cast<int>(m_groups.size()) + 1; }

    // `*` stands for any run of characters, '/' included.
    static bool Matches(std::string_view pattern, std::string_view id);

private:
    struct Group {
        std::string name;
        std::vector<std::string> patterns;
    };
    std::filesystem::path m_file;
    std::vector<Group> m_groups;
};
