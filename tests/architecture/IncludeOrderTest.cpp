// Every #include of the engine and the game keeps the written order of the folders: a folder uses
// only folders of a lower rank, never one of its own rank or above.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Folder (relative to the source root) -> rank. The same ranks are drawn in docs/architecture.md.
const std::map<std::string, int>& Ranks() {
    // Ranks are compared strictly, so two folders that share one may not include each other: candy
    // and merge both stand at 13, while ui at 14 may use either. A folder added to the source tree
    // needs an entry here before other folders may include it.
    static const std::map<std::string, int> ranks = {
        // The engine.
        {"platform/core", 0},
        {"platform/tween", 1},
        {"platform/store", 1},
        {"platform/content", 1},
        {"platform/render", 2},
        {"platform/audio", 2},
        {"platform/anim", 2},
        {"platform/input", 2},
        {"platform/ui", 3},
        {"platform/sdk", 4},
        {"platform/app", 5},
        // The game, above every engine folder.
        {"services", 10},
        {"core", 11},
        {"widgets", 12},
        {"painter", 12},
        {"avatar", 13},
        {"stream", 13},
        {"candy", 13},
        {"merge", 13},
        {"ui", 14},
        {"day", 15},
        {"autoplay", 16},
    };
    return ranks;
}

// The folder of a path relative to the source root ("candy/Dot.h" -> "candy").
std::string FolderOf(const std::string& path) {
    // A path without a slash comes back whole, since find gives npos: "Dot.h" stays "Dot.h", which
    // has no rank.
    std::string folder = path.substr(0, path.find('/'));
    if (folder == "platform") {
        // Engine folders are ranked one level deeper, so the cut moves to the second slash: for
        // "platform/core/Core.h" the search starts at index 9, finds the slash at 13 and yields
        // "platform/core".
        size_t second = path.find('/', folder.size() + 1);
        folder = path.substr(0, second);
    }
    return folder;
}

// The file is relative to the source root, the line counts from 1, and the target is the text
// between the quotes as written.
struct Include {
    std::string file;
    int line;
    std::string target;
};

// Reads the sources as plain text, with no preprocessing: an include inside an #if block counts
// whichever way the condition goes. Angle-bracket includes do not match, and neither does a line
// starting with //, as the pattern allows only blanks before the #.
std::vector<Include> IncludesUnder(const fs::path& root, const std::string& folder) {
    static const std::regex kInclude(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::vector<Include> out;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        int line = 0;
        while (std::getline(in, text)) {
            ++line;
            std::smatch m;
            if (std::regex_search(text, m, kInclude)) {
                out.push_back({fs::relative(entry.path(), root).string(), line, m[1].str()});
            }
        }
    }
    return out;
}
}  // namespace

TEST(IncludeOrderTest, EveryFolderIncludesOnlyFoldersBelowIt) {
    const fs::path root = MAKEOVER_SOURCE_DIR;
    std::vector<std::string> faults;
    for (const auto& [folder, rank] : Ranks()) {
        // A ranked folder that is gone stops the test here with its name; the recursive iterator
        // would otherwise throw on it.
        ASSERT_TRUE(fs::is_directory(root / folder)) << folder;
        for (const Include& inc : IncludesUnder(root, folder)) {
            if (!fs::exists(root / inc.target)) continue;  // a system or third-party header
            const std::string target = FolderOf(inc.target);
            // Must come before the rank check, where a folder's own rank would count as "not below
            // it".
            if (target == folder) continue;
            auto it = Ranks().find(target);
            if (it == Ranks().end()) {
                // The header exists under the root but its folder is unranked, as with a target in
                // tests/, so its place cannot be judged and it is reported.
                faults.push_back(inc.file + ":" + std::to_string(inc.line) + " includes '" + inc.target +
                                 "' from a folder with no place in the order");
            } else if (it->second >= rank) {
                faults.push_back(inc.file + ":" + std::to_string(inc.line) + " (" + folder + ") includes '" +
                                 inc.target + "' (" + target + "), which is not below it");
            }
        }
    }
    // The lambda runs only when the expectation fails, and joins the faults so that one run shows
    // the whole list.
    EXPECT_TRUE(faults.empty()) << [&] {
        std::string all;
        for (const auto& f : faults) all += f + "\n";
        return all;
    }();
}

// Complements the test above, which walks just the folders listed in Ranks(): a new folder without
// a rank would never be scanned there.
TEST(IncludeOrderTest, EveryCodeFolderHasAPlaceInTheOrder) {
    const fs::path root = MAKEOVER_SOURCE_DIR;
    // Folders that are not part of the program itself.
    const std::vector<std::string> outside = {"tests", "bench", "tools", "content",
                                              "docs",  "cmake", "build", "fuzz"};
    auto isOutside = [&](const std::string& name) {
        // The prefix test covers sibling build trees such as "build-debug", which the exact names
        // in the list would miss.
        return name.starts_with('.') || name.starts_with("build") ||
               std::find(outside.begin(), outside.end(), name) != outside.end();
    };
    for (const auto& entry : fs::directory_iterator(root)) {
        if (!entry.is_directory()) continue;
        const std::string name = entry.path().filename().string();
        if (isOutside(name)) continue;
        // "platform" has no rank of its own, so its subfolders are looked up one by one under
        // their two-part names.
        if (name == "platform") {
            for (const auto& sub : fs::directory_iterator(entry.path())) {
                if (sub.is_directory()) {
                    EXPECT_TRUE(Ranks().count("platform/" + sub.path().filename().string()))
                        << "platform/" << sub.path().filename().string();
                }
            }
            continue;
        }
        EXPECT_TRUE(Ranks().count(name)) << name << "/ has no place in the order of folders";
    }
}
