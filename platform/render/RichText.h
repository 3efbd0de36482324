#pragma once
// Decodes UTF-8 text with colour tags into characters. Internal to the text layout.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"

struct RichCharacter {
    uint32_t codepoint;
    std::optional<Color> color;  // set inside a colour tag
};

// With `rich` false tags are plain characters. Invalid UTF-8 becomes U+FFFD.
std::vector<RichCharacter> ParseRichText(std::string_view text, bool rich);
// A colour name of rich text ("red", "lightblue", ...), or nothing.
std::optional<Color> NamedColor(std::string_view name);
