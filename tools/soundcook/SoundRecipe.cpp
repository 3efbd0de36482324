/*
 * Parses recipe JSON into a SoundRecipe, checking types, ranges and unknown fields on the way.
 * Parse reads the top level, then hands each entry of voices to ParseVoice, which uses
 * ParseEnvelope and ParseNotes for the nested parts. Each JSON object is read through its own
 * Fields, which carries the path used in error messages. The first problem found throws, so a
 * partly filled recipe is not returned.
 */
#include "tools/soundcook/SoundRecipe.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>

#include "tools/cookkit/CookError.h"
#include "tools/soundcook/NoteName.h"

using nlohmann::json;

namespace {

// Reads one JSON object, naming the field in every error and refusing fields it does not know.
class Fields {
public:
    // Checks the keys as soon as the object is wrapped, so a misspelt one fails before any value
    // is read. Only the path is copied: the JSON object and the file name are held by reference
    // and must outlive this reader.
    Fields(const json& object, std::string path, const std::string& file,
           std::initializer_list<const char*> known)
        : m_object(object), m_path(std::move(path)), m_file(file) {
        if (!object.is_object()) Fail(m_path.empty() ? "the recipe" : m_path, "must be an object");
        std::set<std::string> allowed(known.begin(), known.end());
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!allowed.count(it.key())) Fail(Name(it.key()), "is not a known field");
    }

    bool Has(const char* key) const { return m_object.contains(key); }
    // Throws the JSON library's own error when the key is absent, so callers test Has first.
    const json& Get(const char* key) const { return m_object.at(key); }
    // The key q inside voices[0].filter becomes voices[0].filter.q; at the top level the path is
    // empty and the key stands alone.
    std::string Name(const std::string& key) const { return m_path.empty() ? key : m_path + "." + key; }

    // The fallback is returned unchecked; only a value from the file has to lie within min and
    // max, both ends included.
    double Number(const char* key, double fallback, double min, double max) const {
        if (!Has(key)) return fallback;
        const json& v = Get(key);
        if (!v.is_number() || !(v.get<double>() >= min && v.get<double>() <= max))
            Fail(Name(key), fmt::format("must be a number from {} to {}", min, max));
        return v.get<double>();
    }
    bool Bool(const char* key, bool fallback) const {
        if (!Has(key)) return fallback;
        if (!Get(key).is_boolean()) Fail(Name(key), "must be true or false");
        return Get(key).get<bool>();
    }
    std::string Text(const char* key, const std::string& fallback) const {
        if (!Has(key)) return fallback;
        if (!Get(key).is_string()) Fail(Name(key), "must be a string");
        return Get(key).get<std::string>();
    }
    // A frequency in Hz or a note name such as "C5".
    double Pitch(const char* key) const {
        // A string that is no note name falls through to the same error as a number out of range
        // or a value of another type.
        const json& v = Get(key);
        if (v.is_number() && v.get<double>() >= 10 && v.get<double>() <= 20000) return v.get<double>();
        if (v.is_string())
            if (auto hz = NoteName::Hz(v.get<std::string>())) return *hz;
        Fail(Name(key), "must be a frequency from 10 to 20000 Hz or a note name like \"C5\"");
    }
    // Maps a string to its enum value by exact, case-sensitive match. The names passed over are
    // collected on the way, so the error can list every choice.
    template <class E>
    E Choice(const char* key, E fallback, std::initializer_list<std::pair<const char*, E>> choices) const {
        if (!Has(key)) return fallback;
        std::string text = Text(key, "");
        std::string names;
        for (auto& [name, value] : choices) {
            if (text == name) return value;
            names += std::string(names.empty() ? "" : ", ") + name;
        }
        Fail(Name(key), "must be one of " + names);
    }

    // Being noreturn lets Pitch and Choice end in a call to it without returning a value.
    [[noreturn]] void Fail(const std::string& field, const std::string& why) const {
        throw CookError("cook sound", m_file, field + " " + why);
    }

private:
    const json& m_object;
    std::string m_path;
    const std::string& m_file;
};

// "C5/1 E5/0.5 r/0.5 C4+E4+G4/2 | x/0.25": pitches (or r / - for a rest, x for a noise hit) and beats.
std::vector<NoteEvent> ParseNotes(const std::string& text, double secondsPerBeat, double legato, bool noise,
                                  const Fields& f, const std::string& field, double& span) {
    // Walks the text once, with t as the start time of the next note. Notes and rests both advance
    // t, but only notes add an event, so a trailing rest still counts towards span. At 120 bpm,
    // "C5/1 r/0.5 E5/0.5" gives events at 0 and 0.75 s and a span of 1 s.
    std::vector<NoteEvent> events;
    double t = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        std::string token = text.substr(i, end - i);
        i = end;
        // A bar line takes no time, and its place is not checked against the beats.
        if (token == "|") continue;
        // This throws through Fail, so the code after a call to it can count on the check having
        // passed.
        auto bad = [&](const std::string& why) { f.Fail(field, "token \"" + token + "\" " + why); };
        std::string pitches = token;
        double beats = 1;
        if (size_t slash = token.find('/'); slash != std::string::npos) {
            pitches = token.substr(0, slash);
            std::string b = token.substr(slash + 1);
            auto [p, ec] = std::from_chars(b.data(), b.data() + b.size(), beats);
            // The whole text after the slash has to be a number, so "1x" fails. The negated range
            // test also refuses "nan", which from_chars can read.
            if (ec != std::errc() || p != b.data() + b.size() || !(beats > 0 && beats <= 64))
                bad("has no beat count from 0 to 64 after '/'");
        }
        double duration = beats * secondsPerBeat;
        if (pitches != "r" && pitches != "-") {
            // Legato shortens the sounding time but not the step to the next note: at 0.9 a note
            // of 0.5 s is held for 0.45 s.
            NoteEvent e{t, duration * legato, {}};
            if (noise) {
                if (pitches != "x") bad("must be x (a hit) or r (a rest) in a noise voice");
            } else {
                size_t start = 0;
                // Splits a chord at each plus sign. An empty part, as at the end of "C4+", becomes
                // an empty name and is refused.
                for (;;) {
                    size_t plus = pitches.find('+', start);
                    // For the last part plus is npos; the huge count that results is cut to the
                    // end of the text by substr.
                    auto hz = NoteName::Hz(std::string_view(pitches).substr(start, plus - start));
                    if (!hz) bad("is not a note name like C5, a chord like C4+E4+G4, or r");
                    e.hz.push_back(*hz);
                    if (plus == std::string::npos) break;
                    start = plus + 1;
                }
            }
            events.push_back(std::move(e));
        }
        t += duration;
    }
    // Rests alone are not enough, so a parsed voice has at least one event.
    if (events.empty()) f.Fail(field, "has no notes");
    span = t;
    return events;
}

Envelope ParseEnvelope(const json& v, const std::string& path, const std::string& file) {
    Fields f(v, path, file, {"attack", "decay", "sustain", "release"});
    // Each default of Envelope is passed as its own fallback, so fields left out keep it.
    Envelope e;
    e.attack = f.Number("attack", e.attack, 0, 10);
    e.decay = f.Number("decay", e.decay, 0, 10);
    e.sustain = f.Number("sustain", e.sustain, 0, 1);
    e.release = f.Number("release", e.release, 0, 10);
    return e;
}

// A voice gets its events in one of two ways: from a notes string, or as a single held event from
// length and, for tones, freq. Fields that belong only to the other way are refused rather than
// ignored. The tempo passed in is the recipe's and applies unless the voice sets its own.
Voice ParseVoice(const json& v, const std::string& path, const std::string& file, double tempo) {
    Fields f(v, path, file,
             {"wave", "duty", "gain", "start", "length", "freq", "sweep", "notes", "tempo", "legato",
              "envelope", "vibrato", "filter"});
    Voice voice;
    voice.wave = f.Choice<Wave>("wave", Wave::Sine,
                                {{"sine", Wave::Sine},
                                 {"triangle", Wave::Triangle},
                                 {"square", Wave::Square},
                                 {"saw", Wave::Saw},
                                 {"noise", Wave::Noise}});
    bool noise = voice.wave == Wave::Noise;
    voice.duty = f.Number("duty", 0.5, 0.01, 0.99);
    voice.gain = f.Number("gain", 1, 0, 10);
    voice.start = f.Number("start", 0, 0, 300);
    if (f.Has("envelope")) voice.envelope = ParseEnvelope(f.Get("envelope"), f.Name("envelope"), file);

    if (f.Has("notes")) {
        for (const char* k : {"freq", "length", "sweep"})
            if (f.Has(k)) f.Fail(f.Name(k), "cannot be used with notes");
        double bpm = f.Number("tempo", tempo, 10, 1000);
        double legato = f.Number("legato", 0.9, 0.01, 1);
        voice.events =
            ParseNotes(f.Text("notes", ""), 60.0 / bpm, legato, noise, f, f.Name("notes"), voice.span);
    } else {
        for (const char* k : {"tempo", "legato"})
            if (f.Has(k)) f.Fail(f.Name(k), "needs notes");
        if (!f.Has("length")) f.Fail(f.Name("length"), "is needed (seconds held) when there are no notes");
        NoteEvent e{0, f.Number("length", 0, 0.001, 300), {}};
        // The release is not part of span, which matters for loops that take their length from it.
        voice.span = e.gate;
        if (!noise) {
            if (!f.Has("freq")) f.Fail(f.Name("freq"), "is needed for a tone");
            e.hz.push_back(f.Pitch("freq"));
        } else if (f.Has("freq")) {
            f.Fail(f.Name("freq"), "means nothing for noise; use a filter");
        }
        voice.events.push_back(std::move(e));
    }

    // Notes and sweep were refused together above, so a sweep has just one event to act on.
    if (f.Has("sweep")) {
        if (noise) f.Fail(f.Name("sweep"), "needs a tone, not noise");
        Fields s(f.Get("sweep"), f.Name("sweep"), file, {"to", "time", "curve"});
        if (!s.Has("to")) s.Fail(s.Name("to"), "is needed");
        voice.sweepTo = s.Pitch("to");
        voice.sweepTime = s.Number("time", 0, 0, 300);
        voice.sweepCurve = s.Choice<Curve>("curve", Curve::Exponential,
                                           {{"linear", Curve::Linear}, {"exp", Curve::Exponential}});
    }
    // Once the object is present, missing fields take these values instead of the zeros in
    // Vibrato: an empty object gives 5 Hz at 0.2 semitones.
    if (f.Has("vibrato")) {
        Fields s(f.Get("vibrato"), f.Name("vibrato"), file, {"rate", "depth", "delay"});
        voice.vibrato.rate = s.Number("rate", 5, 0, 50);
        voice.vibrato.depth = s.Number("depth", 0.2, 0, 12);
        voice.vibrato.delay = s.Number("delay", 0, 0, 300);
    }
    if (f.Has("filter")) {
        Fields s(f.Get("filter"), f.Name("filter"), file, {"type", "cutoff", "cutoffTo", "q"});
        if (!s.Has("type")) s.Fail(s.Name("type"), "is needed (lowpass or highpass)");
        // The type was required just above, so the None fallback cannot come out of here.
        voice.filter.type = s.Choice<FilterType>(
            "type", FilterType::None, {{"lowpass", FilterType::LowPass}, {"highpass", FilterType::HighPass}});
        voice.filter.cutoff = s.Number("cutoff", 1000, 10, 20000);
        if (s.Has("cutoffTo")) voice.filter.cutoffTo = s.Number("cutoffTo", 1000, 10, 20000);
        voice.filter.q = s.Number("q", 0.7071, 0.1, 20);
    }
    return voice;
}

}  // namespace

// Takes the maximum over all events rather than trusting their order; without events it is the
// voice's start.
double Voice::GateEnd() const {
    double end = 0;
    for (const NoteEvent& e : events) end = std::max(end, e.start + e.gate);
    return start + end;
}

// All notes of a voice share one envelope, so the last gate to close is also the last to fade out.
double Voice::End() const {
    return GateEnd() + envelope.release;
}

SoundRecipe SoundRecipe::Parse(std::string_view text, const std::string& file) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        throw CookError("cook sound", file, std::string("it is not valid JSON: ") + e.what());
    }
    Fields f(root, "", file, {"rate", "length", "loop", "peak", "seed", "tempo", "echo", "voices"});
    SoundRecipe r;
    // A fractional rate is cut to a whole number: 22050.7 becomes 22050.
    r.rate = static_cast<int>(f.Number("rate", 44100, 8000, 192000));
    if (f.Has("length")) r.length = f.Number("length", 0, 0.001, 300);
    r.loop = f.Bool("loop", false);
    r.peak = f.Number("peak", r.peak, 0.01, 1);
    // The upper limit is 2^32 - 1, the largest value a 32-bit unsigned can take, and a double
    // holds it exactly.
    r.seed = static_cast<unsigned>(f.Number("seed", 1, 0, 4294967295.0));
    double tempo = f.Number("tempo", 120, 10, 1000);
    if (f.Has("echo")) {
        Fields e(f.Get("echo"), "echo", file, {"delay", "feedback", "mix"});
        r.echo.delay = e.Number("delay", 0.1, 0.001, 5);
        r.echo.feedback = e.Number("feedback", 0.3, 0, 0.95);
        r.echo.mix = e.Number("mix", 0.3, 0, 1);
    }
    if (!f.Has("voices") || !f.Get("voices").is_array() || f.Get("voices").empty())
        f.Fail("voices", "must be a list of at least one voice");
    const json& voices = f.Get("voices");
    for (size_t i = 0; i < voices.size(); ++i)
        r.voices.push_back(ParseVoice(voices[i], fmt::format("voices[{}]", i), file, tempo));
    // A loop without a length repeats after its latest-ending voice, with rests counted and
    // releases left out. Voices of 2 s starting at 0 and 1.5 s starting at 1 give 2.5 s.
    if (r.loop && !r.length) {
        double end = 0;
        for (const Voice& v : r.voices) end = std::max(end, v.start + v.span);
        r.length = end;
    }
    return r;
}
