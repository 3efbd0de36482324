#pragma once
// Internal to platform/tween: a tween through a list of offsets from a start value, one equal
// slice of the loop per offset, the ease shaping each slice (punch and shake). It begins and
// ends at offset zero.
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/TweenCore.h"

class WaypointTween : public TweenCore {
public:
    // `capture` reads the start value when the tween first plays; `apply` shows start + offset.
    WaypointTween(std::function<void()> capture, std::function<void(const vec3&)> apply,
                  std::vector<vec3> offsets);

    const std::vector<vec3>& offsets() const { return m_offsets; }

    // Swings of a punch: out along `punch`, back past the start by `elasticity` of it, shrinking
    // to nothing over `vibrato` swings.
    static std::vector<vec3> PunchOffsets(const vec3& punch, int vibrato, float elasticity);
    // Shake offsets: `vibrato` slices a second (the last one back to the start), up to `strength` on each
    // axis, alternating sides. `randomness` in degrees, 0 to 180: 0 swings exactly between +strength and
    // -strength, 180 makes the size and side of each swing random. `fadeOut` shrinks them towards the end.
    static std::vector<vec3> ShakeOffsets(const vec3& strength, float duration, int vibrato, float randomness,
                                          bool fadeOut);

protected:
    bool Begin() override;
    bool EasesItself() const override { return true; }
    void Evaluate(int loop, double progress, bool events) override;

private:
    std::function<void()> m_capture;
    std::function<void(const vec3&)> m_apply;
    std::vector<vec3> m_offsets;  // the last one is zero
};
