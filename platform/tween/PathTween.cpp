/*
 * Moves a value along a Path: Begin puts the getter's current value ahead of the waypoints and
 * builds the path, and Evaluate gives the setter the point at the eased fraction of its length.
 */
#include "platform/tween/PathTween.h"

PathTween::PathTween(std::function<vec3()> getter, std::function<void(vec3)> setter,
                     std::vector<vec3> waypoints, PathType type, int resolution)
    : m_getter(std::move(getter)),
      m_setter(std::move(setter)),
      m_waypoints(std::move(waypoints)),
      m_type(type),
      m_resolution(resolution) {}

bool PathTween::Begin() {
    if (!m_getter || !m_setter) return false;
    std::vector<vec3> points;
    points.reserve(m_waypoints.size() + 1);
    points.push_back(m_getter());
    points.insert(points.end(), m_waypoints.begin(), m_waypoints.end());
    m_path = Path(m_type, std::move(points), m_resolution);
    return true;
}

void PathTween::Evaluate(int, double eased, bool) {
    // At clamps the fraction, so an ease that swings past 0 or 1 rests at the path's ends.
    m_setter(m_path.At(static_cast<float>(eased)));
}
