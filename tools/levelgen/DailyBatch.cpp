#include "tools/levelgen/DailyBatch.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <vector>

#include "tools/levelgen/CandyGenerator.h"
#include "tools/levelgen/LayoutWriter.h"

namespace LevelGen {

namespace {
struct Board {
    std::string layout;
    DotType goal = DotType::EMPTY;
    int amount = 0;
};

// The list as it stands, so a batch of a few boards keeps the others.
std::vector<Board> ReadList(const std::filesystem::path& file) {
    std::vector<Board> boards;
    std::ifstream in(file);
    if (!in) return boards;
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json list = nlohmann::json::parse(text.str(), nullptr, false, true);
    if (list.is_discarded() || !list.contains("Boards") || !list["Boards"].is_array()) return boards;
    for (const nlohmann::json& entry : list["Boards"]) {
        Board board;
        board.layout = entry.value("Layout", "");
        const std::string colour = entry.value("Goal", "");
        for (int v = 1; v <= 6; ++v) {
            if (ToString(static_cast<DotType>(v)) == colour) board.goal = static_cast<DotType>(v);
        }
        board.amount = entry.value("Amount", 0);
        boards.push_back(board);
    }
    return boards;
}

std::string ListText(const std::vector<Board>& boards) {
    std::string text =
        "// The boards of the day, picked by date (made by levelgen daily, proved by contentcheck).\n";
    text += "{\n  \"type\": \"DailyBoardList\",\n  \"Boards\": [";
    for (size_t i = 0; i < boards.size(); ++i) {
        text += fmt::format("{}\n    {{\"Layout\": \"{}\", \"Goal\": \"{}\", \"Amount\": {}}}", i ? "," : "",
                            boards[i].layout, ToString(boards[i].goal), boards[i].amount);
    }
    return text + "\n  ]\n}\n";
}
}  // namespace

bool MakeDailyBoards(const DailyRequest& r, const std::filesystem::path& content, std::string& error) {
    const int total = r.total > 0 ? r.total : r.first + r.count - 1;
    const std::filesystem::path listFile = content / (r.folder + "/boards.json");
    std::vector<Board> boards = ReadList(listFile);
    boards.resize(static_cast<size_t>(std::max<int>(total, static_cast<int>(boards.size()))));
    for (int n = r.first; n < r.first + r.count; ++n) {
        // Each board from the batch seed and its number alone.
        std::mt19937 rng(r.seed * 7919u + static_cast<uint32_t>(n));
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        CandyRequest request;
        request.columns = pick(6, 8);
        request.rows = pick(6, 9);
        const int cells = request.columns * request.rows;
        // Four obstacle mixes in turn: none, crates, stones, both; piggies pay coins, which the
        // board of the day leaves to its reward.
        switch (n % 4) {
            case 1:
                request.crates = pick(3, cells / 8);
                break;
            case 2:
                request.stones = pick(2, cells / 12);
                break;
            case 3:
                request.crates = pick(2, cells / 10);
                request.stones = pick(2, cells / 14);
                break;
            default:
                break;
        }
        request.closedChains = n % 3 == 0;
        // Targets spread evenly over the list, so easy and harder days take turns.
        const int span = r.maxTarget - r.minTarget + 1;
        request.target = r.minTarget + (n * 7) % std::max(1, span);
        const DotType colour = static_cast<DotType>(pick(1, 6));
        // About two goal candies a chain to begin with, then the amount is scaled to the median
        // until the median is within a fifth of the target.
        int amount = request.target * 2 + (request.closedChains ? request.target / 2 : 0);
        request.runs = r.runs;
        request.tries = r.tries;
        request.seed = rng();
        CandyProposal proposal;
        bool fits = false;
        for (int attempt = 0; attempt < 12 && !fits; ++attempt) {
            // Closed chains take a colour at once, so an amount can swing past the target both
            // ways: past a few tries other boards are proposed too.
            if (attempt >= 4) request.seed = rng();
            request.goals = {{fmt::format("daily {}", n), colour, amount}};
            proposal = ProposeCandy(request);
            const int median = proposal.rating.day.median;
            fits = proposal.found && std::abs(median - request.target) * 5 <= request.target;
            if (!proposal.found)
                amount = std::max(4, amount * 4 / 5);  // lost on some seed: ask for less
            else if (!fits)
                amount = std::max(4, (amount * request.target + median / 2) / std::max(1, median));
        }
        if (!fits) {
            // Its layout and entry stay as they were; the others go on.
            error +=
                fmt::format("{}board {} ({}x{}, {} {}): no proposal was won on every seed near {} chains",
                            error.empty() ? "" : "; ", n, request.columns, request.rows,
                            request.goals[0].count, ToString(colour), request.target);
            continue;
        }
        const std::string id = fmt::format("{}/daily_{:03d}", r.folder, n);
        std::string why;
        if (!WriteCandyLayout(proposal.layout, content, id, why)) {
            error += (error.empty() ? "" : "; ") + why;
            continue;
        }
        boards[static_cast<size_t>(n - 1)] = {id, colour, request.goals[0].count};
        std::printf("content/%s.json: %d %s, %d chains (median), p90 %d, target %d\n", id.c_str(),
                    request.goals[0].count, ToString(colour).c_str(), proposal.rating.day.median,
                    proposal.rating.day.p90, request.target);
    }
    std::ofstream out(listFile, std::ios::trunc);
    out << ListText(boards);
    if (!out.flush()) {
        error += fmt::format("{}cannot write '{}'", error.empty() ? "" : "; ", listFile.string());
        return false;
    }
    return error.empty();
}

}  // namespace LevelGen
