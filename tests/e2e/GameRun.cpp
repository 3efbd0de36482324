/*
 * Each run is a shell command started inside a temp folder of its own, with output redirected to
 * files there and read back into `out` and `err` once the game ends. The folder lives as long as
 * the object, so a second Play overwrites the script and output but starts on the save the first
 * one left. The kill loop builds a new GameRun for each round, so no round sees another's save.
 */
#include "tests/e2e/GameRun.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace {
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A single quote closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
}  // namespace

GameRun::GameRun() {
    folder = fs::temp_directory_path() / ("e2e-" + std::to_string(std::random_device{}()));
    saveDir = folder / "save";
    fs::create_directories(folder);
}

GameRun::~GameRun() {
    std::error_code ec;
    fs::remove_all(folder, ec);
}

int GameRun::Play(const std::string& script, const std::vector<std::string>& extraArgs) {
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game starts.
    std::ofstream(folder / "script.txt") << script;
    const std::string limit = timeLimit > 0 ? "timeout -k 5 " + std::to_string(timeLimit) + " " : "";
    // The game follows the system's language: runs read English unless a test's wrapper says otherwise.
    std::string cmd = "cd " + Quoted(folder.string()) +
                      " && env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 " + limit + wrapper +
                      (wrapper.empty() ? "" : " ") + Quoted(MAKEOVER_EXE) + (headless ? " --headless" : "") +
                      " --seed 1 --save-dir " + Quoted(saveDir.string()) + " --script script.txt";
    for (const auto& a : extraArgs) cmd += " " + Quoted(a);
    cmd += " >out.txt 2>err.txt";
    int status = std::system(cmd.c_str());
    out = Read(folder / "out.txt");
    err = Read(folder / "err.txt");
    // A shell that outlives a game killed by signal 9 exits with 137; -1 means the process
    // system() started was itself ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<nlohmann::json> GameRun::Dumps() const {
    std::vector<nlohmann::json> dumps;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.starts_with("{\"time\"")) continue;
        // Exceptions are off: a malformed line still adds an entry, a discarded value.
        dumps.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return dumps;
}

int KillAtEveryStoreWrite(const std::string& script, const std::vector<std::string>& args,
                          const std::function<void(GameRun&)>& seed,
                          const std::function<void(GameRun&)>& check, int maxWrites) {
    int kills = 0;
    for (int killAt = 1; killAt <= maxWrites; ++killAt) {
        SCOPED_TRACE("killed at write " + std::to_string(killAt));
        GameRun run;
        // Seeded before the variable is set, so writes made here in the test process don't run
        // under it.
        seed(run);
        setenv("MAKEOVER_STORE_KILL_AT_WRITE", std::to_string(killAt).c_str(), 1);
        const int code = run.Play(script, args);
        unsetenv("MAKEOVER_STORE_KILL_AT_WRITE");
        const bool through = code == 0;
        if (!through && code != -1 && code != 128 + 9) {
            ADD_FAILURE() << "neither killed nor through (" << code << "): " << run.err;
            return kills;
        }
        check(run);
        // With three writes, rounds 1 to 3 are killed and round 4 gets through, is checked too,
        // and 3 is returned.
        if (through) return kills;
        ++kills;
    }
    ADD_FAILURE() << "the run wrote more than " << maxWrites << " times";
    return kills;
}
