/*
 * Walks UTF-8 text once, front to back, and yields one entry per code point with the colour in
 * force there. At each '<' ParseRichText asks MatchTag for a colour tag; a match changes the
 * colour stack and yields no character, while everything else goes through DecodeUtf8.
 */
#include "platform/render/RichText.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {
// Decodes one code point at `i`, advancing it.
uint32_t DecodeUtf8(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    // The lead byte's high bits give the number of bytes that follow: 0xE2 >> 4 is 0xE, so 2. A
    // stray continuation byte gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra; ++k) {
        // Skips just the lead byte, so the byte that broke the sequence is decoded afresh and a
        // valid character there is not lost.
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Each step appends six bits: E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

// A colour tag starting at s[i] == '<': its length and colour (or nothing to close a colour).
bool MatchTag(std::string_view s, size_t i, size_t& length, std::optional<Color>& color, bool& closing) {
    size_t end = s.find('>', i);
    if (end == std::string_view::npos) return false;
    std::string_view body = s.substr(i + 1, end - i - 1);
    length = end - i + 1;
    if (body == "/color") {
        closing = true;
        return true;
    }
    constexpr std::string_view prefix = "color=";
    if (body.substr(0, prefix.size()) != prefix) return false;
    std::string_view value = body.substr(prefix.size());
    // Needs two characters, or a lone quote would count as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (!value.empty() && value.front() == '#') {
        if (value.size() != 7 && value.size() != 9) return false;
        color = Color::FromHex(value);
    } else {
        color = NamedColor(value);
    }
    closing = false;
    // An unknown name fails the match, so the tag comes out as plain text.
    return color.has_value();
}
}  // namespace

std::optional<Color> NamedColor(std::string_view name) {
    struct Named {
        const char* name;
        const char* hex;
    };
    static const Named kNames[] = {
        {"aqua", "00FFFF"},    {"black", "000000"},    {"blue", "0000FF"},      {"brown", "A52A2A"},
        {"cyan", "00FFFF"},    {"darkblue", "0000A0"}, {"fuchsia", "FF00FF"},   {"green", "008000"},
        {"grey", "808080"},    {"gray", "808080"},     {"lightblue", "ADD8E6"}, {"lime", "00FF00"},
        {"magenta", "FF00FF"}, {"maroon", "800000"},   {"navy", "000080"},      {"olive", "808000"},
        {"orange", "FFA500"},  {"purple", "800080"},   {"red", "FF0000"},       {"silver", "C0C0C0"},
        {"teal", "008080"},    {"white", "FFFFFF"},    {"yellow", "FFFF00"},
    };
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const auto& n : kNames) {
        if (lower == n.name) return Color::FromHex(n.hex);
    }
    return std::nullopt;
}

std::vector<RichCharacter> ParseRichText(std::string_view text, bool rich) {
    std::vector<RichCharacter> out;
    // Each character uses at least one byte, so the byte count is an upper bound and push_back
    // never reallocates.
    out.reserve(text.size());
    std::vector<Color> stack;
    size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            size_t length = 0;
            std::optional<Color> color;
            bool closing = false;
            if (MatchTag(text, i, length, color, closing)) {
                if (closing) {
                    // A closing tag with no open colour is still swallowed. Otherwise the
                    // enclosing colour returns: with blue nested in red, the first close brings
                    // back red.
                    if (!stack.empty()) stack.pop_back();
                } else {
                    stack.push_back(*color);
                }
                i += length;
                continue;
            }
        }
        uint32_t cp = DecodeUtf8(text, i);
        out.push_back({cp, stack.empty() ? std::nullopt : std::optional<Color>(stack.back())});
    }
    return out;
}
