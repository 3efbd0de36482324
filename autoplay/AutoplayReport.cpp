/*
 * Appends report rows to a CSV file and reads them back after a restart. Every write opens and
 * closes the file again through Append, so finished rows are already handed to the system if the
 * run stops. The first failure sets m_failed, after which Write refuses further rows and DaySoFar
 * returns an empty sum.
 */
#include "autoplay/AutoplayReport.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace Autoplay {

namespace {
// Appends `text` whole; empty, or why it could not be.
std::string Append(const std::filesystem::path& file, const std::string& text, bool& fresh) {
    // Non-blocking only for the open: a FIFO nobody reads fails at once instead of waiting.
    const int fd = open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return errno == ENXIO ? "it is a FIFO that nothing reads" : std::strerror(errno);
    // Back to blocking, so that a slow reader makes write wait instead of failing with EAGAIN.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    struct stat st {};
    // Only an empty regular file gets the header; a restart adds to its rows, and a device or FIFO
    // gets rows alone.
    fresh = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
    const std::string all = fresh ? std::string(AutoplayReport::kHeader) + '\n' + text : text;
    std::size_t done = 0;
    int error = 0;
    while (done < all.size()) {
        const ssize_t n = write(fd, all.data() + done, all.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that takes nothing sets no errno, so it is reported as a full device.
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // Closing can bring up a late write error, but an earlier one is kept.
    if (close(fd) != 0 && error == 0) error = errno;
    return error == 0 ? std::string() : std::strerror(error);
}
}  // namespace

std::string AutoplayReport::Line(const ReportRow& r) {
    return fmt::format("{},{},{},{},{},{:.2f},{},{},{},{},{},{}", r.row, r.day, r.type, r.puzzle, r.moves,
                       r.seconds, r.earned, r.spent, r.coins, r.bought, r.owned, r.followers);
}

bool AutoplayReport::Start(std::string& error) {
    if (m_file.empty()) return true;
    bool fresh = false;
    // The empty text still creates the file and puts the header into a new one.
    const std::string why = Append(m_file, "", fresh);
    if (why.empty()) return true;
    m_failed = true;
    error = fmt::format("Failed to write the autoplay report '{}': {}.", m_file.string(), why);
    return false;
}

bool AutoplayReport::Write(const ReportRow& row, std::string& error) {
    if (m_file.empty()) return true;
    if (m_failed) return false;
    bool fresh = false;
    const std::string why = Append(m_file, Line(row) + '\n', fresh);
    if (why.empty()) return true;
    m_failed = true;
    error = fmt::format("Failed to write the autoplay report '{}': {}.", m_file.string(), why);
    return false;
}

ReportRow AutoplayReport::DaySoFar(int day) const {
    ReportRow sum;
    sum.row = "day";
    sum.day = day;
    // Only a regular file is read back: a device such as /dev/full reads as endless zeros.
    std::error_code ec;
    if (m_file.empty() || m_failed || !std::filesystem::is_regular_file(m_file, ec)) return sum;
    std::ifstream in(m_file);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> f;
        std::stringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) f.push_back(cell);
        // Skips the header, resume rows and lines cut short before the spent column.
        if (f.size() < 8 || (f[0] != "puzzle" && f[0] != "day")) continue;
        char* end = nullptr;
        // The whole cell must be the number, so 3x does not match day 3.
        if (std::strtol(f[1].c_str(), &end, 10) != day || *end) continue;
        if (f[0] == "day") {
            sum = ReportRow{"day", day};  // a day row already closed what came before it
            continue;
        }
        sum.moves += std::atoi(f[4].c_str());
        sum.seconds += std::atof(f[5].c_str());
        sum.earned += std::atoi(f[6].c_str());
        sum.spent += std::atoi(f[7].c_str());
    }
    return sum;
}

}  // namespace Autoplay
