// levelgen: proposes layouts for a target difficulty and writes them where the level painter
// opens them; contentcheck then rates them with the rest.
//   levelgen candy  --id levels/candy/NAME --size WxH [--crates N] [--stones N] [--piggies N]
//                   --goal COLOUR:COUNT... [--closed] --target CHAINS [--runs N] [--tries N] [--seed N]
//   levelgen reseed --id levels/candy/NAME --goal COLOUR:COUNT... [--runs N]
//   levelgen merge  --id levels/merge/NAME --size WxH [--stones N] --goal TIER --target MOVES
//                   [--runs N] [--tries N] [--seed N]
//   levelgen daily  [--folder levels/daily] [--count 365] [--first 1] [--targets MIN-MAX]
//                   [--runs N] [--tries N] [--seed N]
// Options common to all: --content DIR (default "content"). Exits 1 when nothing fits, 2 on a bad
// command line.
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/content/AssetDatabase.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "tools/levelgen/CandyGenerator.h"
#include "tools/levelgen/DailyBatch.h"
#include "tools/levelgen/LayoutWriter.h"
#include "tools/levelgen/MergeGenerator.h"

namespace {

// Prints the message and gives back 2, so that main can return it directly. Layouts that cannot be
// loaded or written end this way too, while a search that finds nothing returns 1.
int Fail(const std::string& message) {
    std::fprintf(stderr, "levelgen: %s\n", message.c_str());
    return 2;
}

// Searches depth first and returns the first object whose "type" matches, testing an object before
// its children. The pointer leads into `node`'s own tree, so it is valid only while that tree
// lives and is unchanged.
const nlohmann::json* FindComponent(const nlohmann::json& node, const std::string& type) {
    if (node.is_object()) {
        if (auto t = node.find("type"); t != node.end() && t->is_string() && *t == type) return &node;
        for (const auto& [key, value] : node.items()) {
            if (const nlohmann::json* found = FindComponent(value, type)) return found;
        }
    } else if (node.is_array()) {
        for (const nlohmann::json& value : node) {
            if (const nlohmann::json* found = FindComponent(value, type)) return found;
        }
    }
    return nullptr;
}

// The merge board's tier list, as the game's scene sets it.
std::vector<MergeType> SceneTiers(const std::filesystem::path& content) {
    std::ifstream in(content / "scenes/Game.json");
    std::stringstream text;
    text << in.rdbuf();
    // The arguments turn exceptions off and allow comments in the JSON. A file that cannot be read
    // or parsed yields a discarded value, which becomes an empty tier list, and ProposeMerge finds
    // no board for that.
    const nlohmann::json scene = nlohmann::json::parse(text.str(), nullptr, false, true);
    std::vector<MergeType> tiers;
    if (scene.is_discarded()) return tiers;
    const nlohmann::json* merge = FindComponent(scene, "MergeGame::MergeGameManager");
    if (!merge || !merge->contains("AllTypesInSequence")) return tiers;
    for (const auto& name : (*merge)["AllTypesInSequence"]) {
        // Names that are no MergeType are skipped and the rest keep their order. That order
        // matters, because ProposeMerge takes a piece's position in the list as its tier.
        MergeType kind{};
        if (name.is_string() && EnumValueNamed(name.get<std::string>(), kind)) tiers.push_back(kind);
    }
    return tiers;
}
}  // namespace

// Reads every option first, then runs one command. daily is handled before the --id check because
// it names a folder instead, and merge before the candy goals are parsed because its goal is a
// bare tier name. reseed and candy share the COLOUR:COUNT parsing.
int main(int argc, char** argv) {
    if (argc < 2) return Fail("name a command: candy, reseed, merge or daily");
    const std::string command = argv[1];
    std::map<std::string, std::string> options;
    std::vector<std::string> goals;
    bool closed = false;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        // The one option without a value, so it has to be caught before the check that a value
        // follows.
        if (a == "--closed") {
            closed = true;
            continue;
        }
        if (a.rfind("--", 0) != 0 || i + 1 >= argc)
            return Fail(fmt::format("'{}' is no option with a value", a));
        const std::string value = argv[++i];
        // --goal may be repeated and keeps its order; for other options the last value given wins.
        // Option names are not checked against a list, so an unknown one is stored and never read.
        if (a == "--goal")
            goals.push_back(value);
        else
            options[a.substr(2)] = value;
    }
    // The fallback applies only when the option is absent. Text that does not start with a number
    // reads as 0, so "--count abc" is refused by the range check on count.
    auto number = [&](const char* name, int fallback) {
        auto it = options.find(name);
        return it == options.end() ? fallback : std::atoi(it->second.c_str());
    };
    const std::filesystem::path content = options.count("content") ? options["content"] : "content";
    if (command == "daily") {
        LevelGen::DailyRequest request;
        if (options.count("folder")) request.folder = options["folder"];
        if (!AssetDatabase::IsSafeId(request.folder))
            return Fail("--folder names a folder under content/, e.g. levels/daily");
        request.count = number("count", request.count);
        request.first = number("first", request.first);
        if (request.count < 1 || request.first < 1) return Fail("--count and --first are 1 or more");
        // sscanf writes straight into the request, and the range tests after it look at the values
        // just read. "8-16" fills both; "8" alone fills one, so the command stops. Without
        // --targets the request's defaults stand.
        if (options.count("targets") &&
            (std::sscanf(options["targets"].c_str(), "%d-%d", &request.minTarget, &request.maxTarget) != 2 ||
             request.minTarget < 1 || request.maxTarget < request.minTarget))
            return Fail("--targets is MIN-MAX chains, e.g. 8-16");
        request.runs = number("runs", request.runs);
        request.tries = number("tries", request.tries);
        request.seed = static_cast<uint32_t>(number("seed", 1));
        std::string error;
        // Failure here may be partial: boards that could be made are written, and `error` names
        // the others.
        if (!LevelGen::MakeDailyBoards(request, content, error)) {
            std::fprintf(stderr, "levelgen: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    const std::string id = options["id"];
    if (id.empty() || !AssetDatabase::IsSafeId(id))
        return Fail("--id names the layout under content/, e.g. levels/candy/level_09");
    int columns = 0, rows = 0;
    // reseed takes no size, since it keeps the board of the layout it loads. For the other
    // commands both numbers must be read, as "8x9" gives 8 columns and 9 rows.
    if (command != "reseed" && std::sscanf(options["size"].c_str(), "%dx%d", &columns, &rows) != 2)
        return Fail("--size is WIDTHxHEIGHT, e.g. 8x9");

    if (command == "merge") {
        LevelGen::MergeRequest request;
        request.columns = columns;
        request.rows = rows;
        request.stones = number("stones", 3);
        request.tiers = SceneTiers(content);
        // A merge board has exactly one goal, given as a tier name without a count. Whether that
        // tier is in the scene's list is decided in ProposeMerge.
        if (goals.size() != 1 || !EnumValueNamed(goals[0], request.goal))
            return Fail("--goal names one merge tier");
        request.target = number("target", 8);
        request.runs = number("runs", 20);
        request.tries = number("tries", 200);
        request.seed = static_cast<uint32_t>(number("seed", 1));
        const LevelGen::MergeProposal proposal = LevelGen::ProposeMerge(request);
        if (!proposal.found) {
            std::fprintf(stderr, "levelgen: no board reaches %s within %d moves\n", goals[0].c_str(),
                         request.bound);
            return 1;
        }
        std::string error;
        if (!LevelGen::WriteMergeLayout(proposal.layout, content, id, error)) return Fail(error);
        std::printf("content/%s.json: %s in %d moves (median), %d at most\n", id.c_str(), goals[0].c_str(),
                    proposal.median, proposal.most);
        return 0;
    }

    std::vector<ContentCheck::CandyGoal> candyGoals;
    for (const std::string& goal : goals) {
        const auto colon = goal.find(':');
        ContentCheck::CandyGoal g;
        g.name = goal;
        // The colon is tested first, so the name is cut only where there is one. EnumValueNamed
        // may accept names that are no candy colour, and the range 1 to 6 filters those out.
        // "PINK:30" gives the name PINK, and the count is read from the character after the colon.
        if (colon == std::string::npos || !EnumValueNamed(goal.substr(0, colon), g.colour) ||
            static_cast<int>(g.colour) < 1 || static_cast<int>(g.colour) > 6)
            return Fail(fmt::format("--goal '{}' is COLOUR:COUNT with a candy colour, e.g. PINK:30", goal));
        g.count = std::atoi(goal.c_str() + colon + 1);
        // A missing or non-numeric count reads as 0 and is refused here, so each goal passed on
        // asks for at least one piece.
        if (g.count < 1) return Fail(fmt::format("--goal '{}' needs a count of 1 or more", goal));
        candyGoals.push_back(g);
    }
    if (candyGoals.empty()) return Fail("name the day's goals with --goal COLOUR:COUNT");

    if (command == "reseed") {
        World world;
        world.CreateScene("LevelGen");
        AssetDatabase db;
        db.SetRoots(content, content);
        std::string error;
        auto layout = std::dynamic_pointer_cast<Match3Editor::M3LevelData>(
            db.TryLoad(typeid(Match3Editor::M3LevelData), id, error));
        if (!layout) return Fail(fmt::format("cannot load content/{}.json: {}", id, error));
        // Works on a copy, which leaves the object handed out by the database as it was loaded.
        Match3Editor::M3LevelData reseeded = *layout;
        // Clears the stored seed so that the layout given to TypicalSeed does not carry the old
        // one. A seed of 0 coming back means that no seed won, and in that case the file is left
        // untouched.
        reseeded.Seed = 0;
        reseeded.Seed = LevelGen::TypicalSeed(reseeded, candyGoals, number("runs", 20), 30);
        if (reseeded.Seed == 0) {
            std::fprintf(stderr, "levelgen: content/%s.json is lost on every seed\n", id.c_str());
            return 1;
        }
        if (!LevelGen::WriteCandyLayout(reseeded, content, id, error)) return Fail(error);
        std::printf("content/%s.json: refill seed %u\n", id.c_str(), reseeded.Seed);
        return 0;
    }
    // An unknown command gets this far only with a valid id, size and goal; otherwise the message
    // about the first of those comes up instead.
    if (command != "candy") return Fail(fmt::format("unknown command '{}'", command));
    LevelGen::CandyRequest request;
    request.columns = columns;
    request.rows = rows;
    request.crates = number("crates", 0);
    request.stones = number("stones", 0);
    request.piggies = number("piggies", 0);
    request.closedChains = closed;
    request.goals = candyGoals;
    request.target = number("target", 20);
    request.runs = number("runs", 20);
    request.tries = number("tries", 60);
    request.seed = static_cast<uint32_t>(number("seed", 1));
    // Integer division rounds the limit down: 8x9 has 72 cells and allows 36 obstacles, 7x7 has 49
    // and allows 24. The three kinds are counted together.
    if (request.crates + request.stones + request.piggies > columns * rows / 2)
        return Fail("obstacles take at most half of the board");
    const LevelGen::CandyProposal proposal = LevelGen::ProposeCandy(request);
    if (!proposal.found) {
        std::fprintf(stderr, "levelgen: no proposal was won on every seed\n");
        return 1;
    }
    std::string error;
    // The proposal already carries its refill seed, so it is written as it is. Only a found
    // proposal gets here, so a failed search does not replace an existing file.
    if (!LevelGen::WriteCandyLayout(proposal.layout, content, id, error)) return Fail(error);
    std::printf("content/%s.json: %d chains for the day (median), p90 %d, refill seed %u\n", id.c_str(),
                proposal.rating.day.median, proposal.rating.day.p90, proposal.layout.Seed);
    return 0;
}
