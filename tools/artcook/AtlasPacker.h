#pragma once
// Places pictures on as few square-limited atlas pages as it can, each with a padded apron.
#include <vector>

struct PackPlacement {
    int atlas = 0;
    int x = 0;  // top-left of the picture itself (inside its apron)
    int y = 0;
};

struct PackedAtlases {
    std::vector<PackPlacement> placements;   // one per input, in input order
    std::vector<std::pair<int, int>> sizes;  // width, height of each page
};

class AtlasPacker {
public:
    // sizes: width, height of each picture; every one must fit `maxSize` with its padding. A page
    // that takes all that is left is the smallest square that does, or with `tight` the shape of
    // least area.
    static PackedAtlases Pack(const std::vector<std::pair<int, int>>& sizes, int maxSize, int padding,
                              bool tight = false);
    static bool Fits(int w, int h, int maxSize, int padding) {
        return w + 2 * padding <= maxSize && h + 2 * padding <= maxSize;
    }
};
