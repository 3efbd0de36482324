/*
 * Reads the page group list and gives each picture id a group number. Read checks the file
 * strictly and stops at the first problem, naming the field, so Assign can rely on well-formed
 * groups. Assign then tests ids against patterns in file order. Group numbers follow that order,
 * with one extra number at the end for ids that no pattern matches.
 */
#include "tools/artcook/PageGroups.h"

#include <nlohmann/json.hpp>

#include "tools/cookkit/CookError.h"
#include "tools/cookkit/CookFiles.h"

PageGroups PageGroups::Read(const std::filesystem::path& file) {
    PageGroups out;
    out.m_file = file;
    std::error_code ec;
    // A missing file leaves the list empty, so count() is 1 and every id gets group 0.
    if (!std::filesystem::exists(file, ec)) return out;
    const std::string where = file.string();
    // The last two arguments turn off exceptions and allow comments in the file; a syntax error
    // then shows as a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(CookFiles::Read(file), nullptr, false, true);
    if (j.is_discarded()) throw CookError("read", where, "it is not valid JSON");
    if (!j.is_object() || !j.contains("pages") || !j["pages"].is_array())
        throw CookError("read", where, "it needs \"pages\": a list of groups");
    // Unknown fields are refused, so a misspelt name is reported instead of silently ignored.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "pages") throw CookError("read", where, it.key() + " is not a known field");
    for (size_t i = 0; i < j["pages"].size(); ++i) {
        const nlohmann::json& g = j["pages"][i];
        const std::string field = "pages[" + std::to_string(i) + "]";
        if (!g.is_object() || !g.contains("name") || !g["name"].is_string() || !g.contains("art") ||
            !g["art"].is_array() || g["art"].empty())
            throw CookError("read", where, field + " needs a \"name\" and a non-empty \"art\" list of ids");
        for (auto it = g.begin(); it != g.end(); ++it)
            if (it.key() != "name" && it.key() != "art")
                throw CookError("read", where, field + "." + it.key() + " is not a known field");
        Group group{g["name"].get<std::string>(), {}};
        for (size_t k = 0; k < g["art"].size(); ++k) {
            if (!g["art"][k].is_string())
                throw CookError("read", where, field + ".art[" + std::to_string(k) + "] is not a string");
            group.patterns.push_back(g["art"][k].get<std::string>());
        }
        out.m_groups.push_back(std::move(group));
    }
    return out;
}

std::vector<int> PageGroups::Assign(const std::vector<std::string>& ids) const {
    // Starts every id in the extra last group, whose index is the number of listed groups; a match
    // replaces it.
    std::vector<int> out(ids.size(), static_cast<int>(m_groups.size()));
    std::vector<std::vector<bool>> used(m_groups.size());
    for (size_t g = 0; g < m_groups.size(); ++g) used[g].assign(m_groups[g].patterns.size(), false);
    for (size_t i = 0; i < ids.size(); ++i) {
        bool placed = false;
        // The search does not stop at the first match. The first one decides the group, but later
        // matching patterns are still marked as used, so a pattern overshadowed by an earlier one
        // is not reported as naming nothing.
        for (size_t g = 0; g < m_groups.size(); ++g)
            for (size_t p = 0; p < m_groups[g].patterns.size(); ++p)
                if (Matches(m_groups[g].patterns[p], ids[i])) {
                    used[g][p] = true;
                    if (!placed) out[i] = static_cast<int>(g);
                    placed = true;
                }
    }
    for (size_t g = 0; g < m_groups.size(); ++g)
        for (size_t p = 0; p < m_groups[g].patterns.size(); ++p)
            if (!used[g][p])
                throw CookError(
                    "read", m_file.string(),
                    fmt::format("pages[{}].art[{}] \"{}\" names no picture", g, p, m_groups[g].patterns[p]));
    return out;
}

bool PageGroups::Matches(std::string_view pattern, std::string_view id) {
    const size_t star = pattern.find('*');
    if (star == std::string_view::npos) return pattern == id;
    // An id shorter than the text before the star gives a shorter substring and fails here, so
    // remove_prefix below can't go past its end.
    if (id.substr(0, star) != pattern.substr(0, star)) return false;
    pattern.remove_prefix(star + 1);
    id.remove_prefix(star);
    // Tries each length for the star, from nothing to all that is left, and recurses for further
    // stars. For a*c and abcc the rest c is compared with bcc, cc and then c, which matches. `<=`
    // includes the empty rest, which a pattern ending in a star needs.
    for (size_t skip = 0; skip <= id.size(); ++skip)
        if (Matches(pattern, id.substr(skip))) return true;
    return false;
}
