#pragma once
// Band-limited (polyBLEP) waveforms from a phase in [0, 1); dt is the phase step per sample.
#include <cmath>
#include <numbers>

#include "tools/soundcook/SoundRecipe.h"

class Oscillator {
public:
    static double Sample(Wave wave, double phase, double dt, double duty) {
        switch (wave) {
            case Wave::Sine:
                return std::sin(2 * std::numbers::pi * phase);
            case Wave::Triangle:  // starts at zero, rising
                return 1 - 4 * std::fabs(std::fmod(phase + 0.75, 1.0) - 0.5);
            case Wave::Saw:
                return 2 * phase - 1 - Blep(phase, dt);
            case Wave::Square: {
                double v = (phase < duty ? 1.0 : -1.0) + Blep(phase, dt) -
                           Blep(std::fmod(phase + 1 - duty, 1.0), dt);
                return v - (2 * duty - 1);  // no DC, so narrow pulses don't thump when gated
            }
            case Wave::Noise:
                break;
        }
        return 0;
    }

private:
    // Smooths the jump at phase 0 over one sample each side, which removes most of the aliasing.
    static double Blep(double t, double dt) {
        if (dt <= 0) return 0;
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1;
        }
        if (t > 1 - dt) {
            t = (t - 1) / dt;
            return t * t + t + t + 1;
        }
        return 0;
    }
};
