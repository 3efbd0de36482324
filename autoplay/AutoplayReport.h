#pragma once
// The self-playing run's report: CSV, one row per puzzle won, per day finished and per start of a
// run ("resume", with the day's types already opened), appended so that restarts add to one file.
#include <filesystem>
#include <string>

namespace Autoplay {

struct ReportRow {
    std::string row;     // "puzzle", "day" or "resume"
    int day = 0;         // 1-based, as the menu shows it
    std::string type;    // the item type (puzzle), the opened types joined by '+' (resume)
    std::string puzzle;  // "candy", "merge" or empty
    int moves = 0;       // chains dragged, merges dragged and box taps
    double seconds = 0;  // game time
    int earned = 0;
    int spent = 0;
    int coins = 0;   // balance after
    int bought = 0;  // paid items owned
    int owned = 0;   // items owned, free ones included
    int followers = 0;
};

class AutoplayReport {
public:
    static constexpr const char* kHeader =
        "row,day,type,puzzle,moves,seconds,earned,spent,coins,bought,owned,followers";

    // No file: rows go nowhere.
    explicit AutoplayReport(std::filesystem::path file = {}) : m_file(std::move(file)) {}
    // Before the run: false with `error` naming the file when it cannot be written, so a bad path
    // (a full device, a FIFO nothing reads, a missing folder) stops the run before it plays.
    bool Start(std::string& error);
    // False with `error` naming the file the first time a row cannot be written; after that rows
    // are not tried again and Write is false with no error, so the failure is said once.
    bool Write(const ReportRow& row, std::string& error);
    // A row was lost: the run must not end as a success.
    bool Failed() const { return m_failed; }
    static std::string Line(const ReportRow& row);
    // What the file's puzzle rows of `day` after its last day row add up to (moves, seconds,
    // earned, spent): a day played over several runs is counted whole in its day row.
    ReportRow DaySoFar(int day) const;

private:
    std::filesystem::path m_file;
    bool m_failed = false;
};

}  // namespace Autoplay
