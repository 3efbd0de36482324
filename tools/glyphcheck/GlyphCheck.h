#pragma once
// Finds the characters of the text tables that a font cannot draw.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct MissingGlyph {
    std::string table;  // "fr.json"
    std::string key;    // "stream.gained"
    uint32_t character = 0;
    std::string font;  // the file name of the font without it
};

class GlyphCheck {
public:
    // Throws CookError when the font cannot be read.
    void AddFont(const std::filesystem::path& ttf);
    // Every text of every <code>.json in the folder; throws CookError when a table does not parse.
    void CheckTables(const std::filesystem::path& folder);
    // Text that the game makes up itself (the pseudo-language's accents), under a name of its own.
    void CheckText(const std::string& table, const std::string& key, const std::string& text);

    const std::vector<MissingGlyph>& missing() const { return m_missing; }
    // "Failed to cook texts 'fr.json': text 'a.b' needs 'ß' (U+00DF), which Comfortaa-Bold.ttf lacks."
    static std::string Describe(const MissingGlyph& m);

private:
    struct Font;
    std::vector<std::shared_ptr<Font>> m_fonts;
    std::vector<MissingGlyph> m_missing;
};
