/*
 * Plays a list of offsets as equal slices of a loop, and builds such lists for punches and shakes.
 * The constructor makes sure that the list ends at zero, Begin runs the capture, and Evaluate
 * finds the slice for the progress, eases within it and passes the offset on. The static builders
 * only return lists and change no tween.
 */
#include "platform/tween/WaypointTween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"

WaypointTween::WaypointTween(std::function<void()> capture, std::function<void(const vec3&)> apply,
                             std::vector<vec3> offsets)
    : m_capture(std::move(capture)), m_apply(std::move(apply)), m_offsets(std::move(offsets)) {
    // Also guarantees at least one entry; on an empty list count - 1 in Evaluate would wrap
    // around.
    if (m_offsets.empty() || m_offsets.back() != vec3(0)) m_offsets.push_back(vec3(0));
}

bool WaypointTween::Begin() {
    if (m_capture) m_capture();
    return static_cast<bool>(m_apply);
}

// With 4 offsets, progress 0.6 scales to 2.4: slice 2, 0.4 of the way from offset 1 to offset 2
// before easing.
void WaypointTween::Evaluate(int, double progress, bool) {
    const size_t count = m_offsets.size();
    const double scaled = std::clamp(progress, 0.0, 1.0) * static_cast<double>(count);
    // At progress 1 scaled equals count, one past the end; the min stays on the last slice, where
    // local becomes 1.
    const size_t slice = std::min(count - 1, static_cast<size_t>(scaled));
    const double local = std::min(1.0, scaled - static_cast<double>(slice));
    const vec3 from = slice == 0 ? vec3(0) : m_offsets[slice - 1];
    const vec3& to = m_offsets[slice];
    m_apply(from + (to - from) * static_cast<float>(EaseValue(local)));
}

std::vector<vec3> WaypointTween::PunchOffsets(const vec3& punch, int vibrato, float elasticity) {
    const int swings = std::max(1, vibrato);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    std::vector<vec3> offsets;
    offsets.reserve(static_cast<size_t>(swings) + 1);
    for (int i = 0; i < swings; ++i) {
        const float size = 1.0f - static_cast<float>(i) / static_cast<float>(swings);
        // Punch 10, vibrato 4 and elasticity 0.5 give 10, -3.75, 5, -1.25 and then the closing 0.
        offsets.push_back(punch * size * (i % 2 == 0 ? 1.0f : -elasticity));
    }
    offsets.push_back(vec3(0));
    return offsets;
}

// Vibrato 10 over 0.5 seconds makes 5 slices: four swings and the return. With fadeOut the swings
// scale by 1, 0.8, 0.6 and 0.4, so the last one is still visible.
std::vector<vec3> WaypointTween::ShakeOffsets(const vec3& strength, float duration, int vibrato,
                                              float randomness, bool fadeOut) {
    // Slices of the loop, the last one the way back; at least one swing out.
    const int swings =
        std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * std::max(0.0f, duration))));
    const float chance = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
    std::vector<vec3> offsets;
    offsets.reserve(static_cast<size_t>(swings) + 1);
    for (int i = 0; i < swings - 1; ++i) {
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(swings) : 1.0f;
        vec3 offset;
        for (int axis = 0; axis < 3; ++axis) {
            float side = i % 2 == 0 ? 1.0f : -1.0f;
            // Each axis draws its own flip and size. The flip threshold peaks at 0.5, where
            // neither side is favoured.
            if (Random::value() < chance * 0.5f) side = -side;
            const float size = 1.0f - chance * Random::value();
            offset[axis] = strength[axis] * side * size * fade;
        }
        offsets.push_back(offset);
    }
    offsets.push_back(vec3(0));
    return offsets;
}
