/*
 * Runs an external program once per picture, several at a time, and returns one message for each
 * picture that failed. Run keeps the children in a map by process id: Spawn starts one, waitOne
 * collects whichever ends first, and Finish turns its exit status into a stored PNG or an error. A
 * child writes to a temporary name that is renamed on success, so a PNG at its final path is a
 * finished one; ArtCooker relies on this when it takes an existing file as a cache hit.
 */
#include "tools/artcook/Rasterizer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <system_error>

#include "tools/cookkit/CookError.h"
#include "tools/cookkit/CookFiles.h"

extern char** environ;

namespace {

// `job` points into the vector passed to Run, which has to stay unchanged until all children are
// collected.
struct Running {
    const RasterJob* job;
    std::filesystem::path part;
    std::filesystem::path log;
};

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

// The child's stderr goes to a file so that parallel children never block on a full pipe.
pid_t Spawn(const std::string& program, const RasterJob& job, const Running& run) {
    std::vector<std::string> args = {program,
                                     "--format",
                                     "png",
                                     "--width",
                                     std::to_string(job.width),
                                     "--height",
                                     std::to_string(job.height),
                                     "--output",
                                     run.part.string(),
                                     "--",
                                     job.svg.string()};
    // These pointers refer to the strings in `args`, so `args` must not change before the spawn.
    // The list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, run.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (rc != 0) throw CookError("start", program, std::strerror(rc));
    return pid;
}

// Returns an empty string on success, else the full error text with the child's log attached if it
// wrote one.
std::string Finish(const Running& run, int status) {
    std::error_code ec;
    std::string why;
    // WEXITSTATUS has a meaning only after a normal exit, so a child ended by a signal is told
    // apart first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string log;
        try {
            log = Trimmed(CookFiles::Read(run.log));
        } catch (const CookError&) {
        }
        why = WIFEXITED(status)
                  ? "the rasteriser rejected it (exit " + std::to_string(WEXITSTATUS(status)) + ")"
                  : "the rasteriser crashed";
        if (!log.empty()) why += ": " + log;
    } else {
        std::filesystem::rename(run.part, run.job->png, ec);
        if (ec) why = "could not store the picture: " + ec.message();
    }
    // After a successful rename there is nothing under this name and the call does nothing; after
    // a failure it clears the half-written picture.
    std::filesystem::remove(run.part, ec);
    std::filesystem::remove(run.log, ec);
    return why.empty() ? std::string() : CookError("rasterise", run.job->svg.string(), why).what();
}

}  // namespace

std::vector<std::string> Rasterizer::Run(const std::vector<RasterJob>& jobs) const {
    std::vector<std::string> errors;
    std::map<pid_t, Running> running;
    size_t next = 0;
    auto waitOne = [&] {
        int status = 0;
        pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            // An interrupted wait collects nothing; both callers loop, so it is tried again.
            if (errno == EINTR) return;
            throw CookError("wait for", m_program, std::strerror(errno));
        }
        auto it = running.find(pid);
        if (it == running.end()) return;
        if (std::string e = Finish(it->second, status); !e.empty()) errors.push_back(e);
        running.erase(it);
    };
    try {
        while (next < jobs.size() || !running.empty()) {
            // A limit of zero or less counts as one, otherwise no child would ever start. With a
            // limit of 4 and 10 jobs, four start at once and each collected child makes room for
            // the next.
            while (next < jobs.size() && static_cast<int>(running.size()) < std::max(1, m_parallel)) {
                const RasterJob& job = jobs[next++];
                Running run{&job, job.png, job.png};
                run.part += ".part";
                run.log += ".log";
                pid_t pid = Spawn(m_program, job, run);
                running.emplace(pid, run);
            }
            waitOne();
        }
    } catch (...) {
        while (!running.empty()) waitOne();
        // The children already started have been waited for by now, so none is still writing when
        // the caller sees the error.
        throw;
    }
    return errors;
}
