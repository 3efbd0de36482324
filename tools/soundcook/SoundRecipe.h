#pragma once
// A sound described as data: voices (tones, note sequences or noise) mixed, echoed and normalised.
// The JSON form is documented in docs/cooking.md.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class Curve { Linear, Exponential };
enum class FilterType { None, LowPass, HighPass };

struct Envelope {
    double attack = 0.005;  // seconds
    double decay = 0.05;
    double sustain = 0.8;  // level 0..1
    double release = 0.05;
};

struct Vibrato {
    double rate = 0;   // Hz
    double depth = 0;  // semitones
    double delay = 0;  // seconds before it fades in
};

struct Filter {
    FilterType type = FilterType::None;
    double cutoff = 1000;            // Hz
    std::optional<double> cutoffTo;  // swept over the voice's span
    double q = 0.7071;
};

// One sounding event of a voice: a tone or a chord held for `gate` seconds.
struct NoteEvent {
    double start = 0;  // seconds from the voice's start
    double gate = 0;
    std::vector<double> hz;  // empty for noise
};

struct Voice {
    Wave wave = Wave::Sine;
    double duty = 0.5;
    double gain = 1;
    double start = 0;
    std::vector<NoteEvent> events;
    std::optional<double> sweepTo;  // Hz, tones only
    double sweepTime = 0;           // 0: over the whole gate
    Curve sweepCurve = Curve::Exponential;
    Envelope envelope;
    Vibrato vibrato;
    Filter filter;
    double span = 0;     // seconds its notes (and rests) take, from its start
    double End() const;  // when its last note releases has finished, from the sound's start
    double GateEnd() const;
};

struct Echo {
    double delay = 0;  // seconds; 0: no echo
    double feedback = 0;
    double mix = 0;
};

struct SoundRecipe {
    int rate = 44100;
    std::optional<double> length;  // seconds; otherwise from the voices
    bool loop = false;
    double peak = 0.89;
    unsigned seed = 1;
    Echo echo;
    std::vector<Voice> voices;

    // Throws CookError naming `file` and the field.
    static SoundRecipe Parse(std::string_view json, const std::string& file);
};
