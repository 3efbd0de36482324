/*
 * Collects the timings of each frame in milliseconds and condenses them into figures once a window
 * of at least a second has passed. Add appends to three vectors that grow in step, Roll closes the
 * window and empties them, and last hands out the result for Line or Json to format. Memory is
 * read when the figures are made, not per frame.
 */
#include "platform/app/FrameMeter.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/render/Texture.h"

namespace {
// Nearest-rank percentile; the vector is reordered.
double Percentile(std::vector<double> v, double p) {
    // Must come before the clamp, whose upper bound would otherwise be below its lower one.
    if (v.empty()) return 0;
    // Ten values at p 0.95 give 9.5, so rank 10 and index 9; at p 0.5 they give index 4. The
    // vector is a copy, so the caller's samples keep their order.
    size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size())));
    size_t at = std::clamp<size_t>(rank, 1, v.size()) - 1;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(at), v.end());
    return v[at];
}

// perUnit is the number of steps per unit: with 1000, 1.23456 becomes 1.235; with 10 one decimal
// stays.
double Round(double v, double perUnit) {
    return std::round(v * perUnit) / perUnit;
}
}  // namespace

void FrameMeter::Add(double logicSeconds, double renderSeconds, const FrameStats& stats, bool drawn,
                     double frameSeconds) {
    m_drawn += drawn ? 1 : 0;
    m_logic.push_back(logicSeconds * 1000);
    m_render.push_back(renderSeconds * 1000);
    // The larger of the two, so a whole frame is never shorter than its parts: 4 ms of logic and 6
    // ms of render with frameSeconds left at 0 count as 10 ms.
    m_frame.push_back(std::max(frameSeconds, logicSeconds + renderSeconds) * 1000);
    m_lastStats = stats;
}

FrameMeter::Figures FrameMeter::Summarise(double now) const {
    Figures f;
    f.frames = static_cast<int>(m_logic.size());
    f.drawn = m_drawn;
    f.seconds = m_start < 0 ? 0 : now - m_start;
    f.logicP50Ms = Percentile(m_logic, 0.5);
    f.logicP95Ms = Percentile(m_logic, 0.95);
    f.renderP50Ms = Percentile(m_render, 0.5);
    f.renderP95Ms = Percentile(m_render, 0.95);
    f.frameP50Ms = Percentile(m_frame, 0.5);
    f.frameP95Ms = Percentile(m_frame, 0.95);
    f.frameMaxMs = m_frame.empty() ? 0 : *std::max_element(m_frame.begin(), m_frame.end());
    f.slowFrames = static_cast<int>(
        std::count_if(m_frame.begin(), m_frame.end(), [](double ms) { return ms > kSlowMs; }));
    f.drawCalls = m_lastStats.drawCalls;
    f.quads = m_lastStats.quads;
    f.residentMiB = ResidentMiB();
    f.textureMiB = static_cast<double>(Texture::gpuBytes()) / (1024.0 * 1024.0);
    return f;
}

// The first call only opens the window. The next one starts at now rather than a second after the
// last start, so a window opened at 10.0 and closed at 11.01 spans 1.01 seconds and no time is
// counted twice.
bool FrameMeter::Roll(double now) {
    m_now = now;
    if (m_start < 0) m_start = now;
    if (now - m_start < 1.0) return false;
    // Has to run before the samples and m_start are reset, as it reads them.
    m_closed = Summarise(now);
    m_haveClosed = true;
    m_logic.clear();
    m_render.clear();
    m_frame.clear();
    m_drawn = 0;
    m_start = now;
    return true;
}

FrameMeter::Figures FrameMeter::last() const {
    // The open window is measured up to the latest Roll, so it may span 0 seconds; Line then shows
    // a rate of 0 instead of dividing.
    return m_haveClosed ? m_closed : Summarise(m_now);
}

std::string FrameMeter::Line(const Figures& f) {
    const double rate = f.seconds > 0 ? f.frames / f.seconds : 0;
    return fmt::format(
        "frame: logic {:.3f}/{:.3f} ms, render {:.3f}/{:.3f} ms, whole {:.3f}/{:.3f} ms (p50/p95), "
        "longest {:.1f} ms, {} over 16 ms, {} draw calls, {} quads, {:.1f} MiB resident ({:.1f} MiB "
        "textures), "
        "{:.0f} frames/s ({} drawn)",
        f.logicP50Ms, f.logicP95Ms, f.renderP50Ms, f.renderP95Ms, f.frameP50Ms, f.frameP95Ms, f.frameMaxMs,
        f.slowFrames, f.drawCalls, f.quads, f.residentMiB, f.textureMiB, rate, f.drawn);
}

nlohmann::ordered_json FrameMeter::Json(const Figures& f) {
    nlohmann::ordered_json j;
    j["frames"] = f.frames;
    j["drawn"] = f.drawn;
    j["logicMs"] = {{"p50", Round(f.logicP50Ms, 1000)}, {"p95", Round(f.logicP95Ms, 1000)}};
    j["renderMs"] = {{"p50", Round(f.renderP50Ms, 1000)}, {"p95", Round(f.renderP95Ms, 1000)}};
    j["frameMs"] = {{"p50", Round(f.frameP50Ms, 1000)},
                    {"p95", Round(f.frameP95Ms, 1000)},
                    {"max", Round(f.frameMaxMs, 1000)}};
    j["slowFrames"] = f.slowFrames;
    j["drawCalls"] = f.drawCalls;
    j["quads"] = f.quads;
    j["residentMiB"] = Round(f.residentMiB, 10);
    j["textureMiB"] = Round(f.textureMiB, 10);
    return j;
}

double FrameMeter::ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // The first two fields are the total and the resident size in pages: 25600 resident pages of
    // 4096 bytes make 100 MiB. A file that cannot be opened fails this read too.
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
