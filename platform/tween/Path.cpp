/*
 * Turns a list of points into a curve that can be walked by distance. The constructor samples the
 * curve once into a table of running chord lengths. At searches that table for a distance,
 * converts the hit back to a segment and a local parameter, and asks OnSegment for the point,
 * while ProgressAt reads the table at a waypoint's own sample.
 */
#include "platform/tween/Path.h"

#include <algorithm>

Path::Path(PathType type, std::vector<vec3> points, int resolution)
    : m_type(type), m_points(std::move(points)), m_resolution(std::max(1, resolution)) {
    // An empty list becomes a single origin point, so segments is 0 rather than -1 and the table
    // holds just its first entry.
    if (m_points.empty()) m_points.push_back(vec3(0));
    const int segments = static_cast<int>(m_points.size()) - 1;
    const int per = SamplesPerSegment();
    m_lengths.reserve(static_cast<size_t>(segments) * static_cast<size_t>(per) + 1);
    m_lengths.push_back(0);
    vec3 previous = m_points[0];
    for (int j = 0; j < segments; ++j) {
        for (int k = 1; k <= per; ++k) {
            // The last sample of a segment is the given point itself, so curve rounding does not
            // move the waypoints in the table.
            vec3 p =
                k == per ? m_points[static_cast<size_t>(j) + 1] : OnSegment(j, static_cast<float>(k) / per);
            m_total += glm::length(p - previous);
            m_lengths.push_back(m_total);
            previous = p;
        }
    }
}

vec3 Path::OnSegment(int segment, float t) const {
    const int last = static_cast<int>(m_points.size()) - 1;
    if (last <= 0) return m_points[0];
    segment = std::clamp(segment, 0, last - 1);
    const vec3& p1 = m_points[static_cast<size_t>(segment)];
    const vec3& p2 = m_points[static_cast<size_t>(segment) + 1];
    if (m_type == PathType::Linear) return p1 + (p2 - p1) * t;
    // The ends get mirrored neighbours so the curve leaves and arrives along its first and last chord.
    const vec3 p0 = segment > 0 ? m_points[static_cast<size_t>(segment) - 1] : 2.0f * p1 - p2;
    const vec3 p3 = segment + 2 <= last ? m_points[static_cast<size_t>(segment) + 2] : 2.0f * p2 - p1;
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

vec3 Path::At(float s) const {
    const size_t samples = m_lengths.size();
    // With no length to divide, the walk stays on the first point and jumps to the last at s = 1;
    // ProgressAt answers 0 or 1 to match.
    if (samples < 2 || m_total <= 0) return s < 1 ? m_points.front() : m_points.back();
    s = std::clamp(s, 0.0f, 1.0f);
    if (s >= 1) return m_points.back();
    const float d = s * m_total;
    // First sample at or beyond d; the chord before it holds d.
    auto it = std::lower_bound(m_lengths.begin() + 1, m_lengths.end(), d);
    if (it == m_lengths.end()) return m_points.back();
    const size_t k = static_cast<size_t>(it - m_lengths.begin());
    const float chord = m_lengths[k] - m_lengths[k - 1];
    // A zero chord can be hit when the first points coincide and d is 0; taking its far end avoids
    // dividing by zero.
    const float within = chord > 0 ? (d - m_lengths[k - 1]) / chord : 1.0f;
    const int per = SamplesPerSegment();
    // At 10 samples per segment, k = 13 gives segment 1 and sample 2, so the parameter lies
    // between 0.2 and 0.3.
    const int segment = static_cast<int>((k - 1) / static_cast<size_t>(per));
    const int sample = static_cast<int>((k - 1) % static_cast<size_t>(per));
    // Close enough to a segment's end, the stored point is returned, free of curve rounding.
    if (within > 1 - 1e-5f && sample == per - 1) return m_points[static_cast<size_t>(segment) + 1];
    return OnSegment(segment, (static_cast<float>(sample) + within) / per);
}

float Path::ProgressAt(int index) const {
    const int last = static_cast<int>(m_points.size()) - 1;
    if (m_total <= 0 || last <= 0) return index <= 0 ? 0.0f : 1.0f;
    index = std::clamp(index, 0, last);
    // Point 2 at 10 samples per segment is table entry 20.
    return m_lengths[static_cast<size_t>(index) * static_cast<size_t>(SamplesPerSegment())] / m_total;
}
