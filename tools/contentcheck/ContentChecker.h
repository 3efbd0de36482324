#pragma once
// Checks everything the game ships under content/: the candy layouts keep their rules and are won
// by the self-playing run's solver within the bound over many refill seeds, the merge goals are
// reached within theirs from the week's board and from a fresh one, each day's coins pay for its
// looks, and every reference the scene and the days make resolves. Writes the difficulty report.
#include <filesystem>
#include <map>
#include <string>

#include "tools/contentcheck/Finding.h"

namespace ContentCheck {

struct Options {
    std::filesystem::path content;  // the content/ folder
    std::filesystem::path cooked;   // the build's cooked/ folder (pictures)
    std::string scene = "scenes/Game";
    int runs = 50;  // refill seeds per candy layout, box seeds for the merge week
    int candyBound = 30;
    int mergeBound = 20;
    // Runs from which a layout's median is held to its target: fewer seeds say too little.
    int targetRuns = 20;
    // Files read from here instead of content/: asset id -> JSON text (a layout or day under test).
    std::map<std::string, std::string> overrides;
};

struct Result {
    Findings findings;
    std::string report;  // Markdown tables
};

Result Check(const Options& options);

}  // namespace ContentCheck
