#pragma once
// A curve through points in 3-D, walked at constant speed: At(s) is the point a fraction `s` of the
// whole length along it. Catmull-Rom curves are measured on `resolution` chords per segment, and
// the walk goes through every given point exactly.
#include <vector>

#include "platform/core/Math.h"

enum class PathType { Linear, CatmullRom };

class Path {
public:
    Path() = default;
    Path(PathType type, std::vector<vec3> points, int resolution = 10);

    PathType type() const { return m_type; }
    const std::vector<vec3>& points() const { return m_points; }
    float Length() const { return m_total; }
    // The point at fraction `s` (clamped to [0, 1]) of the length.
    vec3 At(float s) const;
    // The fraction of the length at which the walk reaches point `index`.
    float ProgressAt(int index) const;
    // The curve itself on segment `segment` (from point segment to segment + 1), t in [0, 1].
    vec3 OnSegment(int segment, float t) const;

private:
    PathType m_type = PathType::Linear;
    std::vector<vec3> m_points;
    int m_resolution = 10;
    // Arc length at every sample; sample k of segment j has curve parameter j + k / resolution.
    std::vector<float> m_lengths;
    float m_total = 0;
    int SamplesPerSegment() const { return m_type == PathType::Linear ? 1 : m_resolution; }
};
