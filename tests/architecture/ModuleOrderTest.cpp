// The written order of the folders, held three ways: the picture in docs/architecture.md, the
// modules the build links (module-graph.txt, written by the configure step; each module links only
// what it lists, so a call against the order fails to link) and every #include of the engine and
// the game (a header can be used without linking anything).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

const fs::path kRoot = MAKEOVER_SOURCE_DIR;

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

// The build's modules: folder and the modules each one links directly.
struct ModuleGraph {
    std::map<std::string, std::string> folderOf;  // module -> folder ("platform/core")
    std::map<std::string, std::vector<std::string>> deps;

    static ModuleGraph Read(const fs::path& file) {
        ModuleGraph g;
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string name, folder, colon, dep;
            if (!(words >> name >> folder >> colon)) continue;
            g.folderOf[name] = folder;
            while (words >> dep) g.deps[name].push_back(dep);
        }
        return g;
    }

    std::string ModuleOfFolder(const std::string& folder) const {
        for (const auto& [name, f] : folderOf)
            if (f == folder) return name;
        return "";
    }

    // `platform` and `game` stand for all modules of their side.
    std::vector<std::string> Expand(const std::string& dep) const {
        if (dep != "platform" && dep != "game") return {dep};
        std::vector<std::string> out;
        for (const auto& [name, folder] : folderOf)
            if (name.starts_with(dep + "_")) out.push_back(name);
        return out;
    }

    // The modules a module links directly, `platform` and `game` expanded, libraries outside dropped.
    std::set<std::string> Direct(const std::string& module) const {
        std::set<std::string> out;
        auto it = deps.find(module);
        if (it == deps.end()) return out;
        for (const std::string& d : it->second)
            for (const std::string& m : Expand(d))
                if (folderOf.count(m)) out.insert(m);
        return out;
    }

    std::set<std::string> Reachable(const std::string& module) const {
        std::set<std::string> seen;
        std::vector<std::string> todo = {module};
        while (!todo.empty()) {
            std::string m = todo.back();
            todo.pop_back();
            for (const std::string& d : Direct(m))
                if (seen.insert(d).second) todo.push_back(d);
        }
        return seen;
    }
};

const ModuleGraph& Graph() {
    static const ModuleGraph g = ModuleGraph::Read(fs::path(MAKEOVER_BINARY_DIR) / "module-graph.txt");
    return g;
}

// The picture's ranks by folder: its two lines of groups separated by "<-", each group a list of
// folders separated by commas ("platform/core  <-  tween, store  <-  ...", "the game:  services  <- ...").
std::map<std::string, int> PictureRanks(std::string& error) {
    std::ifstream in(kRoot / "docs" / "architecture.md");
    std::string line;
    std::map<std::string, int> ranks;
    int rank = 0;
    bool inBlock = false;
    while (std::getline(in, line)) {
        if (line.starts_with("```")) {
            if (inBlock) break;
            inBlock = ranks.empty();
            continue;
        }
        if (!inBlock) continue;
        const bool game = line.starts_with("the game:");
        if (game) line = line.substr(std::string("the game:").size());
        std::string group;
        std::istringstream groups(std::regex_replace(line, std::regex("<-"), "|"));
        while (std::getline(groups, group, '|')) {
            std::istringstream names(group);
            std::string name;
            while (std::getline(names, name, ',')) {
                name = std::regex_replace(name, std::regex(R"(^\s+|\s+$)"), "");
                if (name.empty()) continue;
                if (!game && !name.starts_with("platform/")) name = "platform/" + name;
                ranks[name] = rank;
            }
            ++rank;
        }
    }
    if (ranks.empty())
        error = "docs/architecture.md has no picture of the order (a ``` block of \"<-\" lines)";
    return ranks;
}

// The folder of a path relative to the source root ("candy/Dot.h" -> "candy", "platform/ui/X.h" ->
// "platform/ui").
std::string FolderOf(const std::string& path) {
    std::string folder = path.substr(0, path.find('/'));
    if (folder == "platform") folder = path.substr(0, path.find('/', folder.size() + 1));
    return folder;
}

struct Include {
    std::string file;
    int line;
    std::string target;
};

std::vector<Include> IncludesUnder(const std::string& folder) {
    static const std::regex kInclude(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::vector<Include> out;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        int line = 0;
        while (std::getline(in, text)) {
            ++line;
            std::smatch m;
            if (std::regex_search(text, m, kInclude))
                out.push_back({fs::relative(entry.path(), kRoot).string(), line, m[1].str()});
        }
    }
    return out;
}

// The folder a quoted include lands in, as the compiler finds it: beside the including file first,
// then from the root; a header made from "<name>.in" beside it is its own folder's. Empty when it
// is found nowhere.
std::string TargetFolder(const Include& inc) {
    const fs::path beside = (kRoot / inc.file).parent_path() / inc.target;
    std::error_code ec;
    if (fs::exists(beside, ec)) return FolderOf(fs::relative(beside.lexically_normal(), kRoot).string());
    if (fs::exists(kRoot / inc.target, ec)) return FolderOf(inc.target);
    if (fs::exists(fs::path(beside.string() + ".in"), ec)) return FolderOf(inc.file);
    return "";
}

TEST(ModuleOrderTest, ThePictureAndTheBuildHaveTheSameFoldersAndEveryLinkGoesDownTheOrder) {
    std::string error;
    const std::map<std::string, int> ranks = PictureRanks(error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_FALSE(Graph().folderOf.empty()) << "no module-graph.txt in " << MAKEOVER_BINARY_DIR;
    std::vector<std::string> faults;
    std::set<std::string> built;
    for (const auto& [module, folder] : Graph().folderOf) {
        built.insert(folder);
        auto own = ranks.find(folder);
        if (own == ranks.end()) {
            faults.push_back(folder + " (module " + module + ") is built but not in the picture");
            continue;
        }
        for (const std::string& dep : Graph().Direct(module)) {
            const std::string& target = Graph().folderOf.at(dep);
            auto it = ranks.find(target);
            if (it != ranks.end() && it->second >= own->second)
                faults.push_back(module + " links " + dep + ", which the picture does not put below it");
        }
    }
    for (const auto& [folder, rank] : ranks)
        if (!built.count(folder)) faults.push_back(folder + " is in the picture but no module of the build");
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

TEST(ModuleOrderTest, EveryIncludeIsOfAModuleItsFolderLinks) {
    std::vector<std::string> faults;
    for (const auto& [module, folder] : Graph().folderOf) {
        const std::set<std::string> linked = Graph().Reachable(module);
        for (const Include& inc : IncludesUnder(folder)) {
            const std::string where =
                inc.file + ":" + std::to_string(inc.line) + " includes '" + inc.target + "'";
            const std::string target = TargetFolder(inc);
            if (target.empty()) {
                faults.push_back(where + ", which is found neither beside it nor from the root");
                continue;
            }
            if (target == folder) continue;
            const std::string other = Graph().ModuleOfFolder(target);
            if (other.empty())
                faults.push_back(where + " from " + target + "/, which is no module");
            else if (!linked.count(other))
                faults.push_back(where + " of " + other + ", which " + module + " does not link");
        }
    }
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

TEST(ModuleOrderTest, EveryCodeFolderIsAModule) {
    // Folders that are not part of the program itself.
    const std::set<std::string> outside = {"tests", "bench", "tools", "content", "docs", "cmake", "fuzz"};
    auto isOutside = [&](const std::string& name) {
        return name.starts_with('.') || name.starts_with("build") || outside.count(name);
    };
    std::vector<std::string> faults;
    for (const auto& entry : fs::directory_iterator(kRoot)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory() || isOutside(name)) continue;
        if (name == "platform") {
            for (const auto& sub : fs::directory_iterator(entry.path()))
                if (sub.is_directory() &&
                    Graph().ModuleOfFolder("platform/" + sub.path().filename().string()).empty())
                    faults.push_back("platform/" + sub.path().filename().string());
            continue;
        }
        if (Graph().ModuleOfFolder(name).empty()) faults.push_back(name);
    }
    EXPECT_TRUE(faults.empty()) << "folders the build has no module for:\n" << Joined(faults);
}
}  // namespace
