#pragma once
// One broken rule in a content file: the file, where in it, and the rule.
#include <string>
#include <vector>

namespace ContentCheck {

struct Finding {
    std::string file;   // under content/, e.g. "content/levels/candy/level_03.json"
    std::string where;  // "column 2, row 5 (from the bottom)", "day 4", or empty for the whole file
    std::string rule;

    std::string Text() const { return file + (where.empty() ? "" : ": " + where) + ": " + rule; }
};

using Findings = std::vector<Finding>;

}  // namespace ContentCheck
