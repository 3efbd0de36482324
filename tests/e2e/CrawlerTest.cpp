// A crawler plays the game from a fresh install through the automation, as a curious player would:
// it reads what the dump says a tap can reach, taps every element of every distinct screen (the
// least tried first, walking the screens it has learned breadth first to reach one with something
// untried), plays each puzzle it meets with a simple solver, and fails on any screen that offers
// nothing to tap for more than 10 s of game time outside a timed transition.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>
#include <set>

#include "platform/app/App.h"
#include "platform/app/ScriptCommands.h"
#include "platform/app/ScriptContext.h"
#include "platform/app/ScriptDump.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/SceneFile.h"
#include "platform/input/EventSystem.h"
#include "platform/input/PointerInput.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

namespace {
using Json = nlohmann::ordered_json;

// Screens whose wait is timed by the game itself: nothing to tap is expected there.
bool TimedTransition(const std::string& screen) {
    return screen == "splash" || screen == "stream";
}

struct Cell {
    int c, r;
};

// The longest chain of one candy colour (diagonal steps allowed), the goal's colour first.
std::vector<Cell> CandyMove(const Json& board) {
    const int cols = board["columns"], rows = board["rows"];
    auto kind = [&](int c, int r) -> std::string { return board["cells"][rows - 1 - r][c]; };
    auto candy = [](const std::string& k) {
        return k == "RED" || k == "BLUE" || k == "GREEN" || k == "ORANGE" || k == "PINK" || k == "PURPLE";
    };
    const std::string goal = board["goal"]["kind"];
    std::vector<Cell> best;
    bool bestGoal = false;
    std::vector<Cell> path;
    std::vector<bool> used(static_cast<size_t>(cols * rows), false);
    std::function<void(int, int, const std::string&)> walk = [&](int c, int r, const std::string& k) {
        const bool isGoal = k == goal;
        if (path.size() >= 2 &&
            ((isGoal && !bestGoal) || (isGoal == bestGoal && path.size() > best.size()))) {
            best = path;
            bestGoal = isGoal;
        }
        if (path.size() >= 6) return;
        for (int dc = -1; dc <= 1; ++dc) {
            for (int dr = -1; dr <= 1; ++dr) {
                const int nc = c + dc, nr = r + dr;
                if ((dc == 0 && dr == 0) || nc < 0 || nr < 0 || nc >= cols || nr >= rows) continue;
                if (used[static_cast<size_t>(nr) * static_cast<size_t>(cols) + static_cast<size_t>(nc)] ||
                    kind(nc, nr) != k)
                    continue;
                used[static_cast<size_t>(nr) * static_cast<size_t>(cols) + static_cast<size_t>(nc)] = true;
                path.push_back({nc, nr});
                walk(nc, nr, k);
                path.pop_back();
                used[static_cast<size_t>(nr) * static_cast<size_t>(cols) + static_cast<size_t>(nc)] = false;
            }
        }
    };
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            if (!candy(kind(c, r))) continue;
            used[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)] = true;
            path = {{c, r}};
            walk(c, r, kind(c, r));
            used[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)] = false;
        }
    }
    return best;
}

// Two equal pieces to merge, or nothing (then the box drops a new one).
std::vector<Cell> MergeMove(const Json& board) {
    const int cols = board["columns"], rows = board["rows"];
    std::map<std::string, std::vector<Cell>> byKind;
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            const std::string k = board["cells"][rows - 1 - r][c];
            if (k != "EMPTY" && k != "STONE") byKind[k].push_back({c, r});
        }
    }
    for (const auto& [k, cells] : byKind) {
        if (k != board["goal"]["bestKind"] && cells.size() >= 2) return {cells[0], cells[1]};
    }
    for (const auto& [k, cells] : byKind) {
        if (cells.size() >= 2) return {cells[0], cells[1]};
    }
    return {};
}

struct Crawler {
    TestWorld w;
    ScriptContext context{ScriptContext::Host{}};
    float clock = 0;
    // Learned screens: a screen is its name and what can be tapped on it.
    std::map<std::string, std::set<std::string>> tried;                 // screen -> paths tapped
    std::map<std::string, std::map<std::string, std::string>> leadsTo;  // screen -> path -> screen
    std::map<std::string, int> tapsOf;                                  // path -> taps anywhere
    std::set<std::string> screenNames;
    std::set<std::string> backTried;  // puzzles left once by their back button
    int taps = 0, moves = 0, maxDay = 1;

    Crawler() {
        Screen::width = 540;
        Screen::height = 960;
        PointerInput::SetScreenSize(540, 960);
        AudioDevice::Get().UseRecording();
        EventSystem::Get().SetWorldProjection(App::MainCameraProjection());
        UiSystem::Get();
        AssetDatabase::Of(w.world()).SetRoots(std::filesystem::path(MAKEOVER_SOURCE_DIR) / "content",
                                              std::filesystem::path(MAKEOVER_BINARY_DIR) / "cooked");
        EXPECT_NE(SceneFile::Load(w.world(), "Game"), nullptr);
    }

    void Step(float seconds) {
        w.Step(seconds);
        clock += seconds;
    }
    bool Run(const std::string& name, const std::vector<std::string>& args) {
        const ScriptCommands::Entry* command = ScriptCommands::Find(name);
        std::string error;
        if (!command || !command->run(context, args, error)) return false;
        while (context.RunSteps()) {
            w.Frames(1);
            clock += TestWorld::kStep;
        }
        return true;
    }
    static std::string Signature(const Json& dump) {
        std::string s = dump["screen"].get<std::string>();
        for (const auto& e : dump["elements"]) s += "|" + e["path"].get<std::string>();
        return s;
    }
    // Next path to tap: one untried here, else the first step towards the nearest learned screen
    // with something untried, else the least tapped.
    std::string Choose(const std::string& here, const Json& elements) {
        std::string least;
        for (const auto& e : elements) {
            std::string path = e["path"];
            if (!tried[here].count(path)) return path;
            if (least.empty() || tapsOf[path] < tapsOf[least]) least = path;
        }
        std::deque<std::pair<std::string, std::string>> queue;  // screen, first path from here
        std::set<std::string> seen{here};
        for (const auto& [path, to] : leadsTo[here]) {
            if (seen.insert(to).second) queue.emplace_back(to, path);
        }
        while (!queue.empty()) {
            auto [screen, first] = queue.front();
            queue.pop_front();
            for (const auto& [path, to] : leadsTo[screen]) {
                if (!tried[screen].count(path)) return first;
                if (seen.insert(to).second) queue.emplace_back(to, first);
            }
        }
        return least;
    }
    // Plays until `seconds` of game time have passed; false with `failure` on a dead end.
    bool Crawl(float seconds, std::string& failure) {
        float idleSince = -1;
        while (clock < seconds) {
            Step(0.5f);
            const Json dump = ScriptDump::Build();
            const std::string screen = dump["screen"];
            screenNames.insert(screen);
            if (dump["day"].is_number()) maxDay = std::max(maxDay, dump["day"].get<int>());
            const Json& elements = dump["elements"];
            const Json& board = dump["board"];
            const bool playable = board.is_object() && !board.value("inputSeized", false);
            if (elements.empty() && !playable) {
                if (TimedTransition(screen)) {
                    idleSince = -1;
                } else if (idleSince < 0) {
                    idleSince = clock;
                } else if (clock - idleSince > 10) {
                    failure = "nothing to tap for more than 10 s on screen '" + screen + "' at " +
                              std::to_string(clock) + " s: " + dump.dump();
                    return false;
                }
                continue;
            }
            idleSince = -1;
            if (screen == "candy" || screen == "merge") {
                // Each puzzle is left once by its back button, then played to its win.
                if (!backTried.count(screen) && !elements.empty()) {
                    backTried.insert(screen);
                    const std::string back = elements[0]["path"];
                    if (Run("tap", {back})) ++taps;
                } else if (playable) {
                    Play(board);
                }
                continue;
            }
            const std::string here = Signature(dump);
            const std::string path = Choose(here, elements);
            tried[here].insert(path);
            ++tapsOf[path];
            if (!Run("tap", {path})) continue;  // it moved away in the meantime
            ++taps;
            Step(1);
            leadsTo[here][path] = Signature(ScriptDump::Build());
        }
        return true;
    }
    void Play(const Json& board) {
        ++moves;
        if (board["puzzle"] == "candy") {
            std::vector<std::string> args;
            for (const Cell& cell : CandyMove(board)) {
                args.push_back(std::to_string(cell.c));
                args.push_back(std::to_string(cell.r));
            }
            if (!args.empty()) Run("drag_cells", args);
            Step(1.5f);
            return;
        }
        const std::vector<Cell> pair = MergeMove(board);
        if (pair.size() == 2) {
            Run("drag_merge", {std::to_string(pair[0].c), std::to_string(pair[0].r),
                               std::to_string(pair[1].c), std::to_string(pair[1].r)});
        } else {
            Run("tap_box", {});
        }
        Step(0.5f);
    }
};
}  // namespace

TEST(CrawlerTest, EveryScreenFromAFreshInstallOffersAWayOn) {
    Crawler crawler;
    std::string failure;
    EXPECT_TRUE(crawler.Crawl(6000, failure)) << failure;
    std::string seen;
    for (const auto& s : crawler.screenNames) seen += s + " ";
    std::printf(
        "crawled %.0f s of game time: %zu distinct screens, %d taps, %d puzzle moves, day %d; "
        "screens: %s\n",
        crawler.clock, crawler.tried.size(), crawler.taps, crawler.moves, crawler.maxDay, seen.c_str());
    for (const char* screen : {"intro", "main_menu", "item_types", "candy", "merge", "item_row",
                               "day_complete", "stream_menu", "stream"}) {
        EXPECT_TRUE(crawler.screenNames.count(screen)) << screen << " never reached; seen: " << seen;
    }
    EXPECT_GE(Prefs::GetInt("qev_MakeOverCurrentLevel", 0),
              8);  // the whole first week played, and on past it
    EXPECT_GE(Prefs::GetInt("MatchGameManager_TotalCoin", 0), 0);
}
