/*
 * Appends report rows to a CSV file, opening it anew for each row so that rows already written
 * survive a run that stops early.
 */
#include "autoplay/AutoplayReport.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

namespace Autoplay {

std::string AutoplayReport::Line(const ReportRow& r) {
    return fmt::format("{},{},{},{},{},{:.2f},{},{},{},{},{},{}", r.row, r.day, r.type, r.puzzle, r.moves,
                       r.seconds, r.earned, r.spent, r.coins, r.bought, r.owned, r.followers);
}

bool AutoplayReport::Write(const ReportRow& row, std::string& error) const {
    if (m_file.empty()) return true;
    std::error_code ec;
    // An existing but empty file also gets the header.
    const bool fresh = !std::filesystem::exists(m_file, ec) || std::filesystem::file_size(m_file, ec) == 0;
    std::ofstream out(m_file, std::ios::app);
    if (out && fresh) out << kHeader << '\n';
    if (out) out << Line(row) << '\n';
    // Output is buffered, so a failed write may only show after the flush.
    out.flush();
    if (!out) {
        error = "Failed to write the autoplay report '" + m_file.string() + "'.";
        return false;
    }
    return true;
}

}  // namespace Autoplay
