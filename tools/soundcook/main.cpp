// soundcook: one sound recipe (JSON) to a mono 16-bit WAV. See docs/cooking.md.
#include <fmt/format.h>

#include <exception>

#include "tools/cookkit/CookFiles.h"
#include "tools/soundcook/SoundRecipe.h"
#include "tools/soundcook/Synth.h"
#include "tools/soundcook/WavFile.h"

// Exits with 2 for a wrong argument count, 1 when reading, parsing, rendering or writing throws,
// and 0 once the file is written.
int main(int argc, char** argv) {
    if (argc != 3) {
        fmt::print(stderr, "usage: soundcook RECIPE.json OUT.wav\n");
        return 2;
    }
    try {
        SoundRecipe recipe = SoundRecipe::Parse(CookFiles::Read(argv[1]), argv[1]);
        std::vector<float> samples = Synth::Render(recipe, argv[1]);
        // Parsing and rendering have succeeded by now, so a bad recipe leaves an earlier output
        // file as it was.
        CookFiles::WriteAtomic(argv[2], WavFile::Encode(samples, recipe.rate));
        fmt::print("soundcook: {} ({:.3f} s{})\n", argv[2], static_cast<double>(samples.size()) / recipe.rate,
                   recipe.loop ? ", loop" : "");
        return 0;
    } catch (const std::exception& e) {
        fmt::print(stderr, "soundcook: {}\n", e.what());
        return 1;
    }
}
