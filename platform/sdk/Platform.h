#pragma once
// The device the game runs on. The desktop build is never an iPhone; tests may pretend otherwise to
// reach code that only a phone runs.
#include <optional>

class Platform {
public:
    static bool IsIPhone();
    // Tests only: what IsIPhone answers from now on; nullopt gives back the real answer.
    static void PretendIPhone(std::optional<bool> value);
};
