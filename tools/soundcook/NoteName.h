#pragma once
// Pitches by name: "A4" is 440 Hz, "C#5" / "Db5" sharps and flats, octaves -1 to 9.
#include <optional>
#include <string_view>

class NoteName {
public:
    static std::optional<double> Hz(std::string_view name);
};
