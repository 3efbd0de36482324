/*
 * Runs the sound cooker on recipes and checks the WAV files it writes, or the message and the
 * missing file when a recipe is bad. ReadWav checks the header and returns the samples, from which
 * the tests measure length, peak, pitch and the step at the loop point. Recipes come from the
 * fixtures, from JSON written by the test, and from the game's own content folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "tests/tools/ToolRun.h"
#include "tools/cookkit/CookFiles.h"

namespace fs = std::filesystem;

namespace {

struct Wav {
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::vector<std::int16_t> samples;
};

std::uint32_t Le(const std::string& b, size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}

// Expects the fixed layout of a 44-byte header with the data chunk at 36. A short file returns an
// empty Wav after a recorded failure, as the ASSERT macros need a void function. The memcpy relies
// on a little-endian host, since WAV samples are stored low byte first.
Wav ReadWav(const fs::path& path) {
    std::string b = CookFiles::Read(path);
    Wav w;
    EXPECT_GE(b.size(), 44u);
    if (b.size() < 44) return w;
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    EXPECT_EQ(Le(b, 4, 4), b.size() - 8);
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    w.format = Le(b, 20, 2), w.channels = Le(b, 22, 2), w.rate = Le(b, 24, 4), w.bits = Le(b, 34, 2);
    EXPECT_EQ(Le(b, 28, 4), w.rate * 2);  // byte rate of 16-bit mono
    EXPECT_EQ(b.substr(36, 4), "data");
    std::uint32_t bytes = Le(b, 40, 4);
    EXPECT_EQ(bytes, b.size() - 44);
    w.samples.resize(bytes / 2);
    std::memcpy(w.samples.data(), b.data() + 44, w.samples.size() * 2);
    return w;
}

int Peak(const Wav& w) {
    int peak = 0;
    // Widening to int first lets -32768 give 32768, which does not fit in 16 bits.
    for (auto s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

ToolResult Cook(const fs::path& recipe, const fs::path& wav) {
    return RunTool({SOUNDCOOK_EXE, recipe.string(), wav.string()});
}

}  // namespace

TEST(SoundCookTest, WritesMono16BitPcmOfTheRecipesLengthNormalisedBelowClipping) {
    TempFolder temp;
    fs::path wav = temp.Path() / "tone.wav";
    // Two voices at gain 10 would clip many times over without the normalising.
    ToolResult r = Cook(fs::path(TOOLS_FIXTURES) / "sounds/tone.json", wav);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Wav w = ReadWav(wav);
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.rate, 44100u);
    EXPECT_EQ(w.samples.size(), 11025u);  // 0.25 s
    // 0.89 of full scale is about 29163; the 2 allows for rounding.
    EXPECT_NEAR(Peak(w), 0.89 * 32767, 2);
    // The tone is held 0.2 s and then released; the clip ends silent.
    EXPECT_EQ(w.samples.back(), 0);
}

TEST(SoundCookTest, NoteNamesSoundAtTheirPitch) {
    TempFolder temp;
    struct Case {
        const char* note;
        double hz;
    };
    for (const Case& c : {Case{"A4", 440.0}, Case{"C5", 523.25}, Case{"F#3", 185.0}}) {
        SCOPED_TRACE(c.note);
        fs::path recipe = temp.Path() / "note.json", wav = temp.Path() / "note.wav";
        CookFiles::WriteAtomic(
            recipe,
            std::string(R"({"length": 1, "voices": [{"notes": ")") + c.note +
                R"(/2", "tempo": 120, "legato": 1, "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}]})");
        ToolResult r = Cook(recipe, wav);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        Wav w = ReadWav(wav);
        int upward = 0;
        // A steady tone crosses zero upward once in each period, so over a clip of one second the
        // count equals the frequency. The note has to fill that second: two beats at tempo 120 are
        // 2 * 60 / 120 = 1 s. The tolerance of 1.5 covers a part period at the ends and a
        // frequency that is not whole.
        for (size_t i = 1; i < w.samples.size(); ++i) upward += w.samples[i - 1] < 0 && w.samples[i] >= 0;
        EXPECT_NEAR(upward, c.hz, 1.5);
    }
}

TEST(SoundCookTest, BadRecipesFailNamingTheFileAndFieldAndWriteNothing) {
    TempFolder temp;
    struct Case {
        const char* json;
        const char* why;
    };
    const Case cases[] = {
        {R"({"voices": [{"freq": 440, "length": 0.1, "envelope": {"atack": 0.1}}]})",
         "voices[0].envelope.atack is not a known field"},
        {R"({"voices": [{"notes": "C5/1 H5/1"}]})", "voices[0].notes token \"H5/1\" is not a note name"},
        {R"({"voices": [{"wave": "organ", "freq": 440, "length": 0.1}]})",
         "voices[0].wave must be one of sine"},
        {R"({"voices": [{"freq": 440}]})", "voices[0].length is needed"},
        {R"({"voices": []})", "voices must be a list of at least one voice"},
        {R"({"voices": [{"freq": 440, "length": 0.1, "gain": 0}]})", "it renders silence"},
        {R"({"voices": [)", "it is not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The cases share these two paths, so a WAV written by one case would also fail the later
        // ones.
        fs::path recipe = temp.Path() / "bad.json", wav = temp.Path() / "bad.wav";
        CookFiles::WriteAtomic(recipe, c.json);
        ToolResult r = Cook(recipe, wav);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_NE(r.output.find("Failed to cook sound '" + recipe.string() + "': " + c.why),
                  std::string::npos)
            << r.output;
        EXPECT_FALSE(fs::exists(wav));
    }
}

// The game's own recipes: one per sound kind, each cooks, stays short, and the tune loops cleanly.
TEST(SoundCookTest, EveryGameSoundCooksShortAndTheTuneLoopsSeamlessly) {
    TempFolder temp;
    const fs::path sounds = fs::path(MAKEOVER_SOURCE_DIR) / "content/sounds";
    for (const char* kind : {"select", "reveal", "collect", "candy_break", "coin_single", "coins", "merge",
                             "mergeboxclick", "bgmusic"}) {
        SCOPED_TRACE(kind);
        fs::path wav = temp.Path() / (std::string(kind) + ".wav");
        ToolResult r = Cook(sounds / (std::string(kind) + ".json"), wav);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        Wav w = ReadWav(wav);
        ASSERT_EQ(w.rate, 44100u);
        double seconds = static_cast<double>(w.samples.size()) / w.rate;
        EXPECT_LT(Peak(w), 32767);
        EXPECT_GT(Peak(w), 16000);
        // Only bgmusic passes this point, as it alone is tested as a loop; the other sounds are
        // held to between 0.03 and 0.8 s.
        if (std::string(kind) != "bgmusic") {
            EXPECT_GE(seconds, 0.03);
            EXPECT_LE(seconds, 0.8);
            continue;
        }
        EXPECT_GE(seconds, 16.0);
        EXPECT_LE(seconds, 30.0);
        // Seamless: the step from the last sample to the first is no bigger than steps inside the clip.
        int largestStep = 0;
        for (size_t i = 1; i < w.samples.size(); ++i)
            largestStep = std::max(largestStep, std::abs(w.samples[i] - w.samples[i - 1]));
        // The bound is a quarter of the largest step: if the steepest jump inside the clip is
        // 8000, the join may jump 2000 at most. A big jump there would be heard as a click each
        // time the tune repeats.
        EXPECT_LE(std::abs(w.samples.front() - w.samples.back()), largestStep / 4);
    }
}
