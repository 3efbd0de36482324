#pragma once
// Swings a float property of its object's renderer (its own material instance) from `from` to `to`
// and back every `period` seconds of scaled time, smoothly (a cosine), starting at `from`. For glows
// and flashes authored in scenes without code.
#include <string>

#include "platform/core/Component.h"

class MaterialPulse : public Component {
public:
    std::string property = "_Highlight";
    float from = 0;
    float to = 1;
    float period = 1;

    // The value at `seconds` into the pulse.
    float ValueAt(float seconds) const;

    void OnEnable() override;
    void Update() override;

private:
    float m_elapsed = 0;
};
