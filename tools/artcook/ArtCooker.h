#pragma once
// Cooks content/art/**/*.svg into atlas pages and an index of sprite regions.
#include <filesystem>
#include <string>
#include <vector>

struct ArtCookOptions {
    std::filesystem::path contentDir;  // asset ids are paths under here
    std::filesystem::path outDir;      // index.json and atlas_<n>.png
    std::filesystem::path cacheDir;    // rasterised pictures, keyed by SVG content and size
    double scale = 0.5;
    int parallel = 4;
    std::string rasterizer = "rsvg-convert";
    int atlasSize = 2048;
    int padding = 2;
};

struct ArtCookResult {
    int sprites = 0;
    int rasterised = 0;  // pictures not found in the cache
    int atlases = 0;
    std::vector<std::string> errors;  // nothing is written when there are any
};

class ArtCooker {
public:
    static ArtCookResult Cook(const ArtCookOptions& options);
};
