/*
 * Turns a note name into a frequency by way of a semitone number, and returns nullopt for text it
 * cannot read to the end.
 */
#include "tools/soundcook/NoteName.h"

#include <charconv>
#include <cmath>

std::optional<double> NoteName::Hz(std::string_view name) {
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2) return std::nullopt;
    char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#')
        semitone += 1, ++i;
    else if (name[i] == 'b')
        semitone -= 1, ++i;
    int octave = 0;
    auto [end, ec] = std::from_chars(name.data() + i, name.data() + name.size(), octave);
    if (ec != std::errc() || end != name.data() + name.size() || octave < -1 || octave > 9)
        return std::nullopt;
    // A4 gives 5 * 12 + 9 = 69, so 440 Hz; Cb4 gives 59, the same pitch as B3.
    int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}
