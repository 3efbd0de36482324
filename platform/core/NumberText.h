#pragma once
// Floating-point numbers to and from text without the locale. Uses <charconv> where the standard
// library has it for floating point; older libraries (the browser build's) take the C functions,
// and this program never runs under another numeric locale.
#include <string>
#include <string_view>

struct NumberText {
    // The whole text must be the number: no spaces, no leading '+', no hexadecimal. False
    // otherwise or when out of range.
    static bool ParseFloat(std::string_view text, float& out);
    static bool ParseDouble(std::string_view text, double& out);
    // The shortest text that reads back as exactly `value` (finite values).
    static std::string ShortestFloat(float value);

    // The C-library versions of the above, used where <charconv> lacks floating point.
    static bool ParseFloatC(std::string_view text, float& out);
    static bool ParseDoubleC(std::string_view text, double& out);
    static std::string ShortestFloatC(float value);
};
