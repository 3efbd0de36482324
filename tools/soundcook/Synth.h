#pragma once
// Renders a recipe to mono samples, normalised to its peak; a looping recipe wraps its tails so
// the end runs straight into the start.
#include <string>
#include <vector>

#include "tools/soundcook/SoundRecipe.h"

class Synth {
public:
    // Throws CookError naming `file` when the result is silent.
    static std::vector<float> Render(const SoundRecipe& recipe, const std::string& file);
};
