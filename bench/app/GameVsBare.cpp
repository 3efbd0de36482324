// The game's executable measured side by side with bare_window (the same 540x960 GLES 3.0 window,
// cleared and shown) in one run: start to first frame headless and in a window, peak memory and
// idle CPU on the main menu in a window, frames per second and memory of headless runs on the main
// menu and in a candy puzzle, draw calls per screen. Window figures need a display (DISPLAY, e.g.
// Xvfb); without one they are left out. Prints a Markdown table.
//
//   game_vs_bare [--game PATH] [--bare PATH] [--before PATH] [--runs N] [--seconds S] [--shots DIR]
//                [--alone A] [--session S] [--only PARTS]
// --game may point at another build's makeover (figures before a change); S is the game time of the
// headless runs (60 by default), N the runs whose median is taken for the start (5). --shots keeps
// pictures of each measured screen in DIR (<screen>_<n>.png), to compare two builds' pictures.
// --before names another build's makeover measured in the same loop as the game and the bare program
// (each start row and the peak memory get a second row for it): before and after under one load.
// --only keeps the named parts, comma-separated: start (to the first frame presented, and to the
// main menu taking input), window (memory, CPU, threads), alone (CPU of each screen left alone for
// A seconds, --alone A, 30 by default; --walk NAME keeps the screens whose names hold NAME), session (the
// game playing itself in a window for up to
// --session S seconds, 1200 by default: its frames, and its resident memory every 10 s), headless
// (the S-second runs), screens (draw calls and pictures). Every ratio is to the bare program run in
// the same loop, given as the median with the range over the runs.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/SqliteStore.h"

namespace fs = std::filesystem;

namespace {
struct Run {
    bool ok = false;
    double wall = 0;  // seconds from start to exit
    double cpu = 0;   // user + system seconds
    double peakMiB = 0;
    int threads = 0;     // the most seen at once
    double started = 0;  // the monotonic clock in seconds just before the process was made
    double share = -1;   // CPU over wall time inside the CpuWindow asked for; -1 without one
    std::string out;     // standard output
    std::string err;     // standard error: the log
};

int Threads(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Threads:", 0) == 0) return std::atoi(line.c_str() + 8);
    }
    return 0;
}

double Monotonic() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double ResidentMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0;
}

// User + system seconds a running process has used, all its threads.
double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; fields >> field && i <= 15; ++i) {
        if (i == 14) utime = std::atof(field.c_str());
        if (i == 15) stime = std::atof(field.c_str());
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Two moments of a run (seconds since its start) between which Exec measures its CPU share.
struct CpuWindow {
    double from = 0, to = 0;
};

// `watch`, when given, is called as the process runs with its pid and the seconds since its start.
Run Exec(const std::vector<std::string>& args, const fs::path& folder,
         const std::function<void(pid_t, double)>& watch = {}, std::optional<CpuWindow> window = {}) {
    double cpu0 = -1, at0 = 0, cpu1 = -1, at1 = 0;
    Run r;
    const fs::path outFile = folder / "stdout.txt", errFile = folder / "stderr.txt";
    auto start = std::chrono::steady_clock::now();
    r.started = Monotonic();
    pid_t pid = fork();
    if (pid == 0) {
        int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    while (true) {
        pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        r.threads = std::max(r.threads, Threads(pid));
        const double at = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (watch) watch(pid, at);
        if (window && cpu0 < 0 && at >= window->from) {
            cpu0 = CpuSeconds(pid);
            at0 = at;
        }
        if (window && cpu1 < 0 && at >= window->to) {
            cpu1 = CpuSeconds(pid);
            at1 = at;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
            usage.ru_stime.tv_usec / 1e6;
    r.peakMiB = usage.ru_maxrss / 1024.0;
    if (cpu0 >= 0 && cpu1 >= 0 && at1 > at0) r.share = (cpu1 - cpu0) / (at1 - at0);
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    auto read = [](const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    r.out = read(outFile);
    r.err = read(errFile);
    return r;
}

// The textures' MiB of the last `--stats` line in a run's output; 0 when there is none.
double TextureMiB(const std::string& out) {
    const std::string tag = " MiB textures)";
    const size_t at = out.rfind(tag);
    if (at == std::string::npos) return 0;
    const size_t from = out.rfind('(', at);
    return from == std::string::npos ? 0 : std::atof(out.c_str() + from + 1);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Milliseconds from a run's start to a mark it logged ("<tag><monotonic seconds>"); -1 without it.
double MarkMs(const Run& r, const std::string& text, const std::string& tag) {
    const size_t at = text.find(tag);
    if (at == std::string::npos) return -1;
    return (std::atof(text.c_str() + at + tag.size()) - r.started) * 1000;
}

struct Bench {
    std::string game, bare, before;
    fs::path folder;
    fs::path menuSave;  // a save that has seen the intro: the game opens on the main menu
    int runs = 5;
    double seconds = 60;
    double alone = 30;      // seconds each screen is left alone
    std::string walk;       // only the screens whose names hold this
    double session = 1200;  // seconds of the self-played session
    std::string shots;      // folder for the screens' pictures; empty: none
    std::string only;       // parts to measure, comma-separated; empty: all
    int saves = 0;

    fs::path FreshSave() {
        fs::path to = folder / ("save" + std::to_string(saves++));
        fs::copy(menuSave, to, fs::copy_options::recursive);
        return to;
    }
    fs::path Script(const std::string& name, const std::string& text) {
        fs::path file = folder / name;
        std::ofstream(file) << text;
        return file;
    }
    bool Wants(const std::string& part) const {
        return only.empty() || ("," + only + ",").find("," + part + ",") != std::string::npos;
    }
    Run Game(std::vector<std::string> extra, bool headless) {
        return GameOf(game, std::move(extra), headless);
    }
    Run GameOf(const std::string& exe, std::vector<std::string> extra, bool headless,
               const fs::path& save = {}, const std::function<void(pid_t, double)>& watch = {},
               std::optional<CpuWindow> window = {}) {
        std::vector<std::string> args{exe, "--seed", "1", "--save-dir",
                                      (save.empty() ? FreshSave() : save).string()};
        if (headless) args.push_back("--headless");
        args.insert(args.end(), extra.begin(), extra.end());
        return Exec(args, folder, watch, window);
    }
    Run Bare(std::vector<std::string> extra, bool headless) {
        std::vector<std::string> args{bare};
        if (headless) args.push_back("--headless");
        args.insert(args.end(), extra.begin(), extra.end());
        return Exec(args, folder);
    }
};

void Row(const std::string& what, const std::string& game, const std::string& bare,
         const std::string& ratio) {
    std::printf("| %s | %s | %s | %s |\n", what.c_str(), game.c_str(), bare.c_str(), ratio.c_str());
    std::fflush(stdout);
}

std::string Fixed(double v, const char* unit, int digits = 1) {
    char b[64];
    std::snprintf(b, sizeof b, "%.*f%s", digits, v, unit);
    return b;
}

std::string Ratio(double a, double b) {
    return b > 0 ? Fixed(a / b, "x", 2) : "-";
}

// The median of ratios with their range: "1.08x (1.02-1.15x)".
std::string Spread(std::vector<double> ratios) {
    if (ratios.empty()) return "-";
    std::sort(ratios.begin(), ratios.end());
    return Fixed(Median(ratios), "x", 2) + " (" + Fixed(ratios.front(), "", 2) + "-" +
           Fixed(ratios.back(), "x)", 2);
}

// The "frame" field of every dump line, if the build has one.
std::vector<nlohmann::json> Frames(const std::string& out) {
    std::vector<nlohmann::json> frames;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] != '{') continue;
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) frames.push_back(j.value("frame", nlohmann::json()));
    }
    return frames;
}

const char* kToCandy =
    "wait 4\ntap Interface/MainMenu/MakeoverButton\nwait 2\n"
    "tap Interface/GameplayUI/ItemTypes/Viewport/Content/Type0\nwait 7\n";
}  // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): a benchmark that throws may end with it.
int main(int argc, char** argv) {
    Bench b;
    b.game = MAKEOVER_BINARY_DIR "/makeover";
    b.bare = MAKEOVER_BINARY_DIR "/bench/app/bare_window";
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--game")
            b.game = argv[i + 1];
        else if (a == "--bare")
            b.bare = argv[i + 1];
        else if (a == "--before")
            b.before = argv[i + 1];
        else if (a == "--runs")
            b.runs = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--seconds")
            b.seconds = std::max(1.0, std::atof(argv[i + 1]));
        else if (a == "--alone")
            b.alone = std::max(1.0, std::atof(argv[i + 1]));
        else if (a == "--walk")
            b.walk = argv[i + 1];
        else if (a == "--session")
            b.session = std::max(10.0, std::atof(argv[i + 1]));
        else if (a == "--shots")
            b.shots = argv[i + 1];
        else if (a == "--only")
            b.only = argv[i + 1];
    }
    char pattern[] = "/tmp/makeover-vs-bare-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    b.folder = pattern;
    b.menuSave = b.folder / "menu";

    std::string intro = "wait 3.25\n";
    for (int i = 0; i < 5; ++i) intro += "tap Dialogue/DialogueCanvas/Holder\nwait 2.5\n";
    Run first = Exec({b.game, "--headless", "--seed", "1", "--save-dir", b.menuSave.string(), "--script",
                      b.Script("intro.txt", intro + "quit\n").string()},
                     b.folder);
    if (!first.ok) {
        std::fprintf(stderr, "game_vs_bare: '%s' did not play the intro\n", b.game.c_str());
        return 1;
    }
    const char* display = std::getenv("DISPLAY");
    const bool window = display && *display;
    // One drawn start on that save, so that it holds what any played game's save holds (the linked
    // shaders), headless and in a window.
    Exec({b.game, "--headless", "--seed", "1", "--save-dir", b.menuSave.string(), "--seconds", "0",
          "--screenshot", (b.folder / "warm.png").string()},
         b.folder);
    if (window) Exec({b.game, "--seed", "1", "--save-dir", b.menuSave.string(), "--seconds", "0"}, b.folder);
    std::printf("game: %s\n\n| measure | game | bare | game / bare |\n|---|---|---|---|\n", b.game.c_str());

    // Start to first frame: --seconds 0 runs one frame and exits. With --before, that build starts
    // in the same loop. Each cell is the median wall time, then the median CPU time (user + system,
    // all threads), which a loaded machine disturbs less; each ratio is the median of the runs'
    // ratios to the bare program started beside them, with their range.
    auto starts = [&](const std::string& what, const std::vector<std::string>& extra, bool headless) {
        std::vector<double> g, s, p, gc, sc, pc, rg, rgc, rp, rpc;
        for (int i = 0; i < b.runs; ++i) {
            Run bare = b.Bare({}, headless);
            if (!b.before.empty()) {
                Run r = b.GameOf(b.before, extra, headless);
                p.push_back(r.wall);
                pc.push_back(r.cpu);
                rp.push_back(r.wall / bare.wall);
                rpc.push_back(r.cpu / bare.cpu);
            }
            Run r = b.Game(extra, headless);
            g.push_back(r.wall);
            gc.push_back(r.cpu);
            s.push_back(bare.wall);
            sc.push_back(bare.cpu);
            rg.push_back(r.wall / bare.wall);
            rgc.push_back(r.cpu / bare.cpu);
        }
        auto cell = [](const std::vector<double>& wall, const std::vector<double>& cpu) {
            return Fixed(Median(wall) * 1000, " ms", 0) + " (CPU " + Fixed(Median(cpu) * 1000, " ms)", 0);
        };
        Row(what, cell(g, gc), cell(s, sc), Spread(rg) + ", CPU " + Spread(rgc));
        if (!p.empty()) Row(what + ", before", cell(p, pc), cell(s, sc), Spread(rp) + ", CPU " + Spread(rpc));
    };
    // In a window, to the end of the first present (both log it on the monotonic clock), and to the
    // main menu taking input (the first screen past the splash, which only the game has).
    auto presents = [&](const std::string& exe, const std::string& label) {
        std::vector<double> g, s, ratios, input;
        for (int i = 0; i < b.runs; ++i) {
            Run bare = b.Bare({}, false);
            Run r = b.GameOf(exe, {"--seconds", "0", "--stats"}, false);
            Run m = b.GameOf(exe, {"--seconds", "3", "--stats"}, false);
            const double gm = MarkMs(r, r.err, "first frame presented at ");
            const double sm = MarkMs(bare, bare.out, "presented ");
            const double im = MarkMs(m, m.err, "main_menu takes input at ");
            if (gm < 0 || sm < 0) return;
            g.push_back(gm);
            s.push_back(sm);
            ratios.push_back(gm / sm);
            if (im >= 0) input.push_back(im);
        }
        std::sort(input.begin(), input.end());
        Row("start to the end of the first present, window" + label, Fixed(Median(g), " ms", 0),
            Fixed(Median(s), " ms", 0), Spread(ratios));
        if (!input.empty())
            Row("start to the main menu taking input, window" + label,
                Fixed(Median(input), " ms", 0) + " (" + Fixed(input.front(), "", 0) + "-" +
                    Fixed(input.back(), " ms)", 0),
                Fixed(Median(s), " ms (first present)", 0), Ratio(Median(input), Median(s)));
    };
    if (b.Wants("start")) {
        starts("start to first frame, headless", {"--seconds", "0"}, true);
        if (window) starts("start to first frame and exit, window", {"--seconds", "0"}, false);
        if (window) presents(b.game, "");
        if (window && !b.before.empty()) presents(b.before, ", before");
        // Headless with a picture of the first frame: the offscreen surface is made and drawn.
        starts("start to first frame, headless with a screenshot",
               {"--seconds", "0", "--screenshot", (b.folder / "first.png").string()}, true);
    }

    if (window && b.Wants("window")) {
        // The main menu left alone for 8 s: peak memory, threads and CPU past the start.
        Run g0 = b.Game({"--seconds", "0"}, false), g8 = b.Game({"--seconds", "8", "--stats"}, false);
        Run s0 = b.Bare({}, false), s8 = b.Bare({"--seconds", "8"}, false);
        Row("peak memory, main menu in a window", Fixed(g8.peakMiB, " MiB"), Fixed(s8.peakMiB, " MiB"),
            Ratio(g8.peakMiB, s8.peakMiB));
        // The floor under that: the bare program holding as many MiB of textures as the menu does at
        // its end (the last --stats line), each drawn once with a textured shader.
        const double textures = TextureMiB(g8.err);
        if (textures > 0) {
            Run f8 = b.Bare({"--seconds", "8", "--texture-mib", Fixed(textures, "")}, false);
            Row("peak memory, bare program holding the menu's " + Fixed(textures, " MiB") + " of textures",
                Fixed(g8.peakMiB, " MiB"), Fixed(f8.peakMiB, " MiB"), Ratio(g8.peakMiB, f8.peakMiB));
            Row("  that floor against the bare program", Fixed(f8.peakMiB, " MiB"), Fixed(s8.peakMiB, " MiB"),
                Ratio(f8.peakMiB, s8.peakMiB));
        }
        // What the first textured draw costs on its own: the driver's shader compiler and rasteriser.
        Run q8 = b.Bare({"--seconds", "8", "--texture-mib", "0.01"}, false);
        Row("  bare program drawing one small textured quad", Fixed(q8.peakMiB, " MiB"),
            Fixed(s8.peakMiB, " MiB"), Ratio(q8.peakMiB, s8.peakMiB));
        if (!b.before.empty()) {
            Run p8 = b.GameOf(b.before, {"--seconds", "8"}, false);
            Row("peak memory, main menu in a window, before", Fixed(p8.peakMiB, " MiB"),
                Fixed(s8.peakMiB, " MiB"), Ratio(p8.peakMiB, s8.peakMiB));
        }
        const double gIdle = (g8.cpu - g0.cpu) / std::max(0.001, g8.wall - g0.wall);
        const double sIdle = (s8.cpu - s0.cpu) / std::max(0.001, s8.wall - s0.wall);
        Row("CPU, idle main menu in a window", Fixed(gIdle * 100, " %", 0), Fixed(sIdle * 100, " %", 0),
            Ratio(gIdle, sIdle));
        Row("threads, main menu in a window", std::to_string(g8.threads), std::to_string(s8.threads), "");
        // Left alone past the splash: from 8 to 20 s, when a steady screen has slowed down.
        auto alone = [](const Run& a, const Run& z) {
            return (z.cpu - a.cpu) / std::max(0.001, z.wall - a.wall);
        };
        Run g20 = b.Game({"--seconds", "20"}, false), s20 = b.Bare({"--seconds", "20"}, false);
        const double gAlone = alone(g8, g20), sAlone = alone(s8, s20);
        Row("CPU, main menu left alone (8 to 20 s)", Fixed(gAlone * 100, " %", 0),
            Fixed(sAlone * 100, " %", 0), Ratio(gAlone, sAlone));
        if (!b.before.empty()) {
            Run p8 = b.GameOf(b.before, {"--seconds", "8"}, false),
                p20 = b.GameOf(b.before, {"--seconds", "20"}, false);
            const double pAlone = alone(p8, p20);
            Row("CPU, main menu left alone (8 to 20 s), before", Fixed(pAlone * 100, " %", 0),
                Fixed(sAlone * 100, " %", 0), Ratio(pAlone, sAlone));
        }
    }

    // Each screen reached by its taps, then left alone: the script ends (so the window may idle, as
    // it does for a player) and the run ends A seconds later. CPU over those seconds is read from
    // the running process from a second after the walk to the end of the A seconds, over the wall
    // time between; the bare program's likewise over A seconds, in the same loop.
    struct Walk {
        const char* name;
        int day;  // 0-based
        std::string script;
    };
    const std::string toMerge =
        "wait 4\ntap Interface/MainMenu/MakeoverButton\nwait 2\n"
        "tap Interface/GameplayUI/ItemTypes/Viewport/Content/Type2\nwait 5\n";
    const std::string toStream =
        "wait 4\ntap Interface/MainMenu/StreamButton\nwait 2\n"
        "tap Interface/StreamSelectionMenu/Panel/Entries/Entry0\nwait 2\n";
    const Walk walks[] = {
        {"main menu", 0, "wait 4\n"},
        {"item types", 0, "wait 4\ntap Interface/MainMenu/MakeoverButton\nwait 2\n"},
        {"candy puzzle", 0, kToCandy},
        {"merge puzzle", 1, toMerge},
        {"stream, live", 2, toStream},
        {"stream over panel", 2, toStream + "wait 8\n"},
        {"day-complete panel", 1,
         toMerge + "drag_merge 1 1 4 1\nwait 10\ntap Interface/GameplayUI/DoneButton\nwait 4\n"},
    };
    auto walkSave = [&](const Walk& walk) {
        fs::path save = b.FreshSave();
        SqliteStore store(save);
        store.SetInt("qev_MakeOverCurrentLevel", walk.day);
        if (walk.day == 1) {
            // The room cleaning is left, on a board with a pair of brooms (1 stone, 4 broom).
            store.SetInt("level_1_index_0", 1);
            store.SetInt("level_1_index_1", 1);
            std::string cells;
            for (int i = 0; i < 36; ++i)
                cells +=
                    (i ? "," : "") + std::string(i == 7 || i == 10 ? "4" : (i == 0 || i == 35 ? "1" : "0"));
            store.SetString("DZLT_gridData", "{\"allItems\":[" + cells + "],\"level\":0}");
        }
        return save;
    };
    auto walkSeconds = [](const std::string& script) {
        double total = 0;
        std::istringstream lines(script);
        std::string line;
        while (std::getline(lines, line))
            if (line.rfind("wait ", 0) == 0) total += std::atof(line.c_str() + 5);
        return total;
    };
    if (window && b.Wants("alone")) {
        const std::string alone = Fixed(b.alone, "", 0);
        for (const Walk& walk : walks) {
            if (!b.walk.empty() && std::string(walk.name).find(b.walk) == std::string::npos) continue;
            const fs::path script = b.Script("walk.txt", walk.script);
            const double there = walkSeconds(walk.script);
            // CPU share of the A seconds left alone for one build, sampled inside one run from a
            // second after the walk (the start's length varies) to its end.
            auto left = [&](const std::string& exe) {
                return b
                    .GameOf(exe,
                            {"--script", script.string(), "--seconds", Fixed(there + 0.5 + b.alone, "", 2)},
                            false, walkSave(walk), {}, CpuWindow{there + 1.5, there + b.alone})
                    .share;
            };
            std::vector<double> gs, ss, ps, ratios, before;
            for (int i = 0; i < b.runs; ++i) {
                const double g = left(b.game);
                const double sb =
                    Exec({b.bare, "--seconds", alone}, b.folder, {}, CpuWindow{1.0, b.alone - 0.5}).share;
                gs.push_back(g);
                ss.push_back(sb);
                ratios.push_back(g / std::max(1e-4, sb));
                if (!b.before.empty()) {
                    ps.push_back(left(b.before));
                    before.push_back(ps.back() / std::max(1e-4, sb));
                }
            }
            const std::string what = std::string("CPU, ") + walk.name + " left alone " + alone + " s, window";
            Row(what, Fixed(Median(gs) * 100, " %", 1), Fixed(Median(ss) * 100, " %", 1), Spread(ratios));
            if (!ps.empty())
                Row(what + ", before", Fixed(Median(ps) * 100, " %", 1), Fixed(Median(ss) * 100, " %", 1),
                    Spread(before));
        }
    }

    // The game playing itself in a window from the main menu: every second's frame line (the whole
    // frame, present included) and the resident memory every 10 s.
    if (window && b.Wants("session")) {
        std::vector<std::pair<double, double>> samples;  // seconds, MiB
        double next = 10;
        Run r = b.GameOf(b.game, {"--autoplay", "--stats", "--seconds", Fixed(b.session, "", 0)}, false, {},
                         [&](pid_t pid, double at) {
                             if (at < next) return;
                             samples.emplace_back(at, ResidentMiB(pid));
                             next += 10;
                         });
        int frames = 0, slow = 0;
        double longest = 0;
        std::vector<double> p95s;
        std::istringstream lines(r.err);
        std::string line;
        while (std::getline(lines, line)) {
            const size_t whole = line.find("whole ");
            if (line.find("frame: logic") == std::string::npos || whole == std::string::npos) continue;
            p95s.push_back(std::atof(line.c_str() + line.find('/', whole) + 1));
            longest = std::max(longest, std::atof(line.c_str() + line.find("longest ") + 8));
            slow += std::atoi(line.c_str() + line.find(" ms, ", line.find("longest ")) + 5);
            const size_t rate = line.find(" frames/s");
            frames += std::atoi(line.c_str() + line.rfind(", ", rate) + 2);
        }
        std::sort(p95s.begin(), p95s.end());
        Row("self-played session, window: " + Fixed(r.wall, " s", 0) + ", frames", std::to_string(frames), "",
            "");
        if (!p95s.empty())
            Row("  whole frame p95 of each second: median, worst; longest frame; frames over 16 ms",
                Fixed(Median(p95s), " ms", 2) + ", " + Fixed(p95s.back(), " ms", 2) + "; " +
                    Fixed(longest, " ms", 1) + "; " + std::to_string(slow),
                "", "");
        double first = 0, low = 1e9, high = 0;
        for (const auto& [at, mib] : samples) {
            if (at < 60) continue;
            if (first == 0) first = mib;
            low = std::min(low, mib);
            high = std::max(high, mib);
        }
        if (first > 0)
            Row("  resident memory after minute one: at 60 s, lowest, highest (every 10 s)",
                Fixed(first, " MiB") + ", " + Fixed(low, " MiB") + ", " + Fixed(high, " MiB"), "",
                Ratio(high, first) + " of its value at 60 s");
        std::string trace;
        for (const auto& [at, mib] : samples) trace += Fixed(at, "s ", 0) + Fixed(mib, "", 1) + " ";
        std::fprintf(stderr, "resident memory: %s\n", trace.c_str());
    }

    const std::string secs = Fixed(b.seconds, "", 0);
    if (b.Wants("headless")) {
        // Frames per second of the logic: the wall time of a run of S game seconds less that of the same
        // run without them, each the median of N runs (headless runs are short: a single start varies
        // as much as the rest).
        const double frames = b.seconds * 60;
        auto rate = [&](const std::vector<std::string>& with, const std::vector<std::string>& without,
                        Run& longest) {
            std::vector<double> a, z;
            bool ok = true;
            for (int i = 0; i < b.runs; ++i) {
                Run r = b.Game(with, true), r0 = b.Game(without, true);
                ok = ok && r.ok && r0.ok;
                a.push_back(r.wall);
                z.push_back(r0.wall);
                if (r.peakMiB >= longest.peakMiB) longest = r;
            }
            return ok ? Fixed(frames / std::max(1e-3, Median(a) - Median(z)), "", 0) : std::string("failed");
        };
        Run menu;
        const std::string menuRate = rate({"--seconds", secs}, {"--seconds", "0"}, menu);
        Row("headless main menu, " + secs + " s: frames/s", menuRate, "", "");
        Row("headless main menu: peak memory, threads",
            Fixed(menu.peakMiB, " MiB") + ", " + std::to_string(menu.threads), "", "");
        Run candy;
        const std::string candyRate = rate(
            {"--script", b.Script("candy.txt", std::string(kToCandy) + "wait " + secs + "\nquit\n").string()},
            {"--script", b.Script("candy0.txt", std::string(kToCandy) + "quit\n").string()}, candy);
        Row("headless candy puzzle, " + secs + " s: frames/s", candyRate, "", "");
        Row("headless candy puzzle: peak memory, threads",
            Fixed(candy.peakMiB, " MiB") + ", " + std::to_string(candy.threads), "", "");
    }

    // Draw calls of each screen, from the dump's frame figures (builds that have them). The merge
    // board is the second day's room cleaning; the stream is offered from the third day.
    struct Shot {
        const char* name;
        int day;  // 0-based
        std::string script;
    };
    const Shot shots[] = {
        {"main menu", 0, "wait 4\n"},
        {"item types", 0, "wait 4\ntap Interface/MainMenu/MakeoverButton\nwait 2\n"},
        {"candy puzzle", 0, kToCandy},
        {"merge puzzle", 1,
         "wait 4\ntap Interface/MainMenu/MakeoverButton\nwait 2\n"
         "tap Interface/GameplayUI/ItemTypes/Viewport/Content/Type2\nwait 5\n"},
        {"stream", 2,
         "wait 4\ntap Interface/MainMenu/StreamButton\nwait 2\n"
         "tap Interface/StreamSelectionMenu/Panel/Entries/Entry0\nwait 2\n"},
    };
    if (!b.shots.empty()) fs::create_directories(b.shots);
    for (const Shot& shot : shots) {
        if (!b.Wants("screens")) break;
        std::string script = shot.script + "dump\n";
        if (!b.shots.empty()) {
            std::string name = shot.name;
            std::replace(name.begin(), name.end(), ' ', '_');
            for (int n = 0; n < 3; ++n)
                script += (n ? "wait 0.3\n" : "") + std::string("screenshot ") +
                          (fs::absolute(b.shots) / (name + "_" + std::to_string(n) + ".png")).string() + "\n";
        }
        script += "quit\n";
        const fs::path save = b.FreshSave();
        {
            SqliteStore store(save);
            store.SetInt("qev_MakeOverCurrentLevel", shot.day);
            for (int entry = 0; entry < 2 && shot.day == 1; ++entry)
                store.SetInt("level_1_index_" + std::to_string(entry), 1);
        }
        Run run = Exec({b.game, "--headless", "--seed", "1", "--save-dir", save.string(), "--script",
                        b.Script("shot.txt", script).string()},
                       b.folder);
        std::vector<nlohmann::json> f = Frames(run.out);
        const bool have = !f.empty() && f[0].is_object();
        Row(std::string("draw calls (quads), ") + shot.name,
            have ? std::to_string(f[0].value("drawCalls", 0)) + " (" +
                       std::to_string(f[0].value("quads", 0)) + ")"
                 : "n/a",
            "1", "");
    }
    std::error_code ec;
    fs::remove_all(b.folder, ec);
    return 0;
}
