/*
 * Renders a recipe in double precision and converts to float at the end. Render sizes the mix and
 * RenderVoice adds each voice to it; a loop then has its tails folded back before ApplyEcho runs,
 * so the repeats are made from the loop as it will play. The peak is measured after both, because
 * the final scaling depends on it.
 */
#include "tools/soundcook/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "tools/cookkit/CookError.h"
#include "tools/soundcook/Biquad.h"
#include "tools/soundcook/Oscillator.h"

namespace {

// Level of one note `t` seconds after it started, held for `gate` seconds.
double EnvelopeAt(const Envelope& e, double t, double gate) {
    // Level while held: a straight rise, then a squared fall to sustain. With attack 0.005, decay
    // 0.05 and sustain 0.8, u = 0.03 gives x = 0.5 and 0.8 + 0.2 * 0.25 = 0.85. A zero attack or
    // decay fails its comparison, so nothing is divided by zero.
    auto held = [&](double u) {
        if (u < e.attack) return u / e.attack;
        u -= e.attack;
        if (u < e.decay) {
            double x = 1 - u / e.decay;
            return e.sustain + (1 - e.sustain) * x * x;
        }
        return e.sustain;
    };
    if (t < gate) return held(t);
    if (e.release <= 0) return 0;
    double x = 1 - (t - gate) / e.release;
    // The release starts from the level reached at the gate, so a note let go during its attack
    // does not jump.
    return x <= 0 ? 0 : held(gate) * x * x;
}

class Noise {
public:
    // Xorshift never leaves zero, so a zero seed is swapped for a fixed non-zero state.
    explicit Noise(std::uint32_t seed) : m_state(seed ? seed : 0x9E3779B9u) {}
    double Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state / 2147483647.5 - 1;
    }

private:
    std::uint32_t m_state;
};

// Works in a buffer of its own so the filter touches this voice alone. The size of out sets the
// limit: samples past its end are dropped. One noise generator serves all events, so a later hit
// goes on where the last one stopped.
void RenderVoice(const Voice& v, int rate, std::uint32_t seed, std::vector<double>& out) {
    std::vector<double> buffer(out.size(), 0.0);
    Noise noise(seed);
    const size_t voiceStart = static_cast<size_t>(std::lround(v.start * rate));
    for (const NoteEvent& e : v.events) {
        size_t first = voiceStart + static_cast<size_t>(std::lround(e.start * rate));
        size_t count = static_cast<size_t>(std::ceil((e.gate + v.envelope.release) * rate));
        std::vector<double> phase(e.hz.size(), 0.0);
        double chordGain = e.hz.empty() ? 1.0 : 1.0 / static_cast<double>(e.hz.size());
        for (size_t i = 0; i < count && first + i < buffer.size(); ++i) {
            double t = static_cast<double>(i) / rate;
            double level = EnvelopeAt(v.envelope, t, e.gate);
            if (v.wave == Wave::Noise) {
                buffer[first + i] += level * noise.Next();
                continue;
            }
            double bend = 1;
            if (v.vibrato.depth > 0 && t > v.vibrato.delay) {
                double fade = std::min(1.0, (t - v.vibrato.delay) / 0.15);
                bend = std::pow(
                    2.0, fade * v.vibrato.depth * std::sin(2 * std::numbers::pi * v.vibrato.rate * t) / 12);
            }
            double sum = 0;
            for (size_t k = 0; k < e.hz.size(); ++k) {
                double hz = e.hz[k];
                if (v.sweepTo) {
                    double span = v.sweepTime > 0 ? v.sweepTime : std::max(e.gate, 1e-6);
                    double x = std::min(1.0, t / span);
                    // Halfway from 880 to 220 Hz the linear curve gives 550 and the exponential
                    // one 440.
                    hz = v.sweepCurve == Curve::Linear ? hz + (*v.sweepTo - hz) * x
                                                       : hz * std::pow(*v.sweepTo / hz, x);
                }
                double dt = hz * bend / rate;
                sum += Oscillator::Sample(v.wave, phase[k], dt, v.duty);
                // Phase is summed step by step rather than computed from t, so a moving pitch
                // leaves no break in the wave.
                phase[k] = std::fmod(phase[k] + dt, 1.0);
            }
            buffer[first + i] += level * sum * chordGain;
        }
    }
    if (v.filter.type != FilterType::None) {
        Biquad filter;
        double from = v.filter.cutoff, to = v.filter.cutoffTo.value_or(from);
        double spanStart = static_cast<double>(voiceStart);
        // The cutoff glide lasts until the release has ended, not just until the gate closes.
        double spanLength = std::max(1.0, (v.End() - v.start) * rate);
        for (size_t n = 0; n < buffer.size(); ++n) {
            if (n % 32 == 0 || n == 0) {
                double x = std::clamp((static_cast<double>(n) - spanStart) / spanLength, 0.0, 1.0);
                filter.Set(v.filter.type, from * std::pow(to / from, x), v.filter.q, rate);
            }
            buffer[n] = filter.Process(buffer[n]);
        }
    }
    for (size_t n = 0; n < out.size(); ++n) out[n] += v.gain * buffer[n];
}

// Sum of the delayed copies; on a loop the copies wrap around, which is the steady state.
void ApplyEcho(const Echo& echo, int rate, bool loop, std::vector<double>& x) {
    if (echo.delay <= 0 || echo.mix <= 0) return;
    const size_t n = x.size();
    const size_t d = std::max<size_t>(1, static_cast<size_t>(std::lround(echo.delay * rate)));
    std::vector<double> wet(n, 0.0);
    double g = echo.mix;
    // Copy k has the gain mix * feedback^(k - 1) and reads the dry signal, since wet is kept
    // apart. With both at 0.3 a loop gets seven copies, as the eighth would be about 0.00007.
    for (size_t k = 1; g > 1e-4 && (loop || k * d < n); ++k, g *= echo.feedback) {
        for (size_t i = 0; i < n; ++i) {
            // In a loop the lag is reduced modulo n before the subtraction, so the unsigned index
            // cannot wrap below zero even when the lag exceeds the loop.
            size_t lag = k * d;
            if (loop)
                wet[i] += g * x[(i + n - lag % n) % n];
            else if (i >= lag)
                wet[i] += g * x[i - lag];
        }
        if (echo.feedback <= 0) break;
    }
    for (size_t i = 0; i < n; ++i) x[i] += wet[i];
}

double EchoTail(const Echo& echo) {
    if (echo.delay <= 0 || echo.mix <= 0) return 0;
    if (echo.feedback <= 0) return echo.delay;
    // Mix 0.3, feedback 0.3 and delay 0.1 give 5 + 1 = 6 repeats, so 0.6 s. A mix under 0.001
    // makes the count small or negative, hence the floor of one repeat.
    double repeats = std::ceil(std::log(1e-3 / echo.mix) / std::log(echo.feedback)) + 1;
    return std::min(10.0, std::max(1.0, repeats) * echo.delay);
}

}  // namespace

std::vector<float> Synth::Render(const SoundRecipe& r, const std::string& file) {
    double voicesEnd = 0;
    for (const Voice& v : r.voices) voicesEnd = std::max(voicesEnd, v.End());
    double seconds = r.length ? *r.length : voicesEnd + EchoTail(r.echo);
    size_t length = std::max<size_t>(1, static_cast<size_t>(std::lround(seconds * r.rate)));
    // A loop renders its tails past the end and folds them back onto the start.
    size_t rendered =
        r.loop ? std::max(length, static_cast<size_t>(std::ceil(voicesEnd * r.rate)) + 1) : length;

    std::vector<double> mix(rendered, 0.0);
    for (size_t i = 0; i < r.voices.size(); ++i)
        RenderVoice(r.voices[i], r.rate, r.seed * 2654435761u + static_cast<std::uint32_t>(i), mix);
    if (r.loop) {
        // A tail longer than the loop wraps more than once. Reads start at length and writes stay
        // below it, so a folded sample is not read again.
        for (size_t n = length; n < rendered; ++n) mix[n % length] += mix[n];
        mix.resize(length);
    }
    ApplyEcho(r.echo, r.rate, r.loop, mix);

    double peak = 0;
    for (double s : mix) peak = std::max(peak, std::fabs(s));
    // This also keeps the division by peak further down away from zero.
    if (peak < 1e-6) throw CookError("cook sound", file, "it renders silence");
    if (!r.loop) {
        // Without a set length the clip ends where it falls below -60 dB, not where the budget ends.
        if (!r.length) {
            size_t end = mix.size();
            while (end > 1 && std::fabs(mix[end - 1]) < peak * 1e-3) --end;
            // Keeps 3 ms more, 132 samples at 44100 Hz, so the fade below has quiet samples to
            // work on.
            length = std::min(mix.size(), end + static_cast<size_t>(0.003 * r.rate));
            mix.resize(length);
        }
        // A cut-off tail must not end in a click.
        size_t fade = std::min<size_t>(length / 4, static_cast<size_t>(0.003 * r.rate));
        // The very last sample is multiplied by 0. A clip too short for a fade skips the loop, and
        // with it the division.
        for (size_t i = 0; i < fade; ++i) mix[length - 1 - i] *= static_cast<double>(i) / fade;
    }
    std::vector<float> out(length);
    for (size_t n = 0; n < length; ++n) out[n] = static_cast<float>(mix[n] * r.peak / peak);
    return out;
}
