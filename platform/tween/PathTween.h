#pragma once
// Internal to platform/tween: a tween of a point along a Path that starts at the value the getter
// gives when it first plays.
#include <functional>
#include <vector>

#include "platform/tween/Path.h"
#include "platform/tween/TweenCore.h"

class PathTween : public TweenCore {
public:
    PathTween(std::function<vec3()> getter, std::function<void(vec3)> setter, std::vector<vec3> waypoints,
              PathType type, int resolution);

    const Path& path() const { return m_path; }

protected:
    bool Begin() override;
    void Evaluate(int loop, double eased, bool events) override;
    double Distance() const override { return m_path.Length(); }

private:
    std::function<vec3()> m_getter;
    std::function<void(vec3)> m_setter;
    std::vector<vec3> m_waypoints;
    PathType m_type;
    int m_resolution;
    Path m_path;
};
