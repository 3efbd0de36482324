// artcook: SVG art to atlas pages and index.json. See docs/cooking.md.
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "tools/artcook/ArtCooker.h"
#include "tools/cookkit/CookError.h"

namespace {

// Shown on stdout for --help and appended to the messages about wrong options.
constexpr const char* kUsage =
    "usage: artcook --content DIR --out DIR --cache DIR [--scale S] [--jobs N] [--rsvg PROGRAM]\n"
    "               [--atlas-size PX]\n";

// The whole text has to be a number: strtod leaves end on the first character it did not use, so
// "2x" stops at 'x' and fails. Empty text needs its own test because end then already points at
// the terminator. Writing !(v > 0) instead of v <= 0 also refuses NaN.
double ParseNumber(std::string_view option, const std::string& text) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(v > 0))
        throw CookError("read option", option, "\"" + text + "\" is not a positive number");
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        ArtCookOptions o;
        // hardware_concurrency may return 0 when the count is unknown, so the default is at least
        // one job; --jobs replaces it.
        o.parallel = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        for (int i = 1; i < argc; ++i) {
            std::string_view arg = argv[i];
            if (arg == "--help") {
                std::fputs(kUsage, stdout);
                return 0;
            }
            // --help is handled above because it alone takes no value. From here on an argument
            // needs a successor, so an unknown option in last place is reported as lacking a
            // value.
            if (i + 1 >= argc)
                throw CookError("read option", arg, std::string("it needs a value\n") + kUsage);
            std::string value = argv[++i];
            if (arg == "--content")
                o.contentDir = value;
            else if (arg == "--out")
                o.outDir = value;
            else if (arg == "--cache")
                o.cacheDir = value;
            else if (arg == "--scale")
                o.scale = ParseNumber(arg, value);
            else if (arg == "--jobs")
                o.parallel = static_cast<int>(ParseNumber(arg, value));
            else if (arg == "--rsvg")
                o.rasterizer = value;
            else if (arg == "--atlas-size")
                o.atlasSize = static_cast<int>(ParseNumber(arg, value));
            else
                throw CookError("read option", arg, std::string("it is unknown\n") + kUsage);
        }
        // Checked after the loop, so the options may come in any order; an empty value counts as
        // not given.
        if (o.contentDir.empty() || o.outDir.empty() || o.cacheDir.empty())
            throw CookError("read options", "artcook",
                            std::string("--content, --out and --cache are needed\n") + kUsage);

        auto start = std::chrono::steady_clock::now();
        ArtCookResult r = ArtCooker::Cook(o);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Every collected error is printed before the exit code is chosen, so one run shows them
        // all.
        for (const std::string& e : r.errors) fmt::print(stderr, "artcook: {}\n", e);
        if (!r.errors.empty()) {
            fmt::print(stderr, "artcook: {} error(s); nothing written\n", r.errors.size());
            return 1;
        }
        fmt::print("artcook: {} sprites, {} rasterised, {} atlas page(s) in {:.2f} s\n", r.sprites,
                   r.rasterised, r.atlases, seconds);
        return 0;
    } catch (const std::exception& e) {
        // Option errors thrown above end here too and share exit code 1 with failed cooks.
        fmt::print(stderr, "artcook: {}\n", e.what());
        return 1;
    }
}
