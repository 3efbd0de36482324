#pragma once
// What the frames cost, a second at a time: time of the logic, of the render submission and of the
// whole frame from its start to the end of its present (median and 95th percentile, and the whole
// frame's longest), draw calls and quads of the last frame, the resident memory and the part of it
// the textures hold.
// `--stats` logs one line a second from it; the script `dump` shows it as its "frame" field.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/render/FrameStats.h"

class FrameMeter {
public:
    struct Figures {
        int frames = 0;      // frames in the window
        int drawn = 0;       // of which drawn (not left out as unchanged or unseen)
        double seconds = 0;  // real seconds the window spans
        double logicP50Ms = 0, logicP95Ms = 0;
        double renderP50Ms = 0, renderP95Ms = 0;
        double frameP50Ms = 0, frameP95Ms = 0, frameMaxMs = 0;
        int slowFrames = 0;            // whole frames longer than kSlowMs
        int drawCalls = 0, quads = 0;  // of the window's last frame
        double residentMiB = 0;
        double textureMiB = 0;  // GL storage of the live textures
    };

    // A frame longer than this misses a 60 Hz display's refresh.
    static constexpr double kSlowMs = 16;

    // One frame: seconds of logic (the whole step less the render submission), of submission, and of
    // the whole frame with its present (0: the same as logic and submission together).
    void Add(double logicSeconds, double renderSeconds, const FrameStats& stats, bool drawn = true,
             double frameSeconds = 0);
    // Closes the window once `now` (real seconds, any origin) is a second past its start; true then,
    // with its figures in last().
    bool Roll(double now);
    // The last closed window, or the open one while none has closed.
    Figures last() const;

    static std::string Line(const Figures& f);
    static nlohmann::ordered_json Json(const Figures& f);
    // This process's resident memory (0 where it cannot be read).
    static double ResidentMiB();

private:
    Figures Summarise(double now) const;

    std::vector<double> m_logic, m_render, m_frame;  // milliseconds, this window
    int m_drawn = 0;
    FrameStats m_lastStats;
    double m_start = -1, m_now = 0;
    Figures m_closed;
    bool m_haveClosed = false;
};
