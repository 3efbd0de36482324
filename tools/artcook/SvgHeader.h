#pragma once
// What the cooker needs from an SVG's root element: its authored size and the data- attributes.
#include <array>
#include <string>
#include <string_view>

struct SvgHeader {
    double width = 0;  // authored pixels
    double height = 0;
    std::array<double, 2> pivot{0.5, 0.5};     // normalised, origin bottom-left
    double ppu = 100;                          // pixels per world unit at scale 1
    std::array<double, 4> border{0, 0, 0, 0};  // left bottom right top, authored pixels
    bool trim = true;                          // cut the transparent margins off the cooked region

    // Reads the root <svg> start tag of `text`; throws CookError naming `file` and the field.
    static SvgHeader Parse(std::string_view text, const std::string& file);
};
