/*
 * Looks up the characters of the texts in the loaded fonts and collects the ones without a glyph.
 * CheckTables walks the JSON files and hands their strings to CheckText, which decodes them to
 * code points and asks the fonts one by one. Only fonts added before a text is checked count for
 * it, so AddFont has to come first. Gaps gather in m_missing across calls, and Describe turns one
 * into a message.
 */
#include "tools/glyphcheck/GlyphCheck.h"

#include <fmt/format.h>
#include <stb_truetype.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/Utf8.h"
#include "tools/cookkit/CookError.h"
#include "tools/cookkit/CookFiles.h"

namespace fs = std::filesystem;

// stbtt_fontinfo keeps a pointer into the font data instead of a copy, so bytes must live as long
// as info and must not change after stbtt_InitFont.
struct GlyphCheck::Font {
    std::string name;
    std::string bytes;
    stbtt_fontinfo info{};
};

void GlyphCheck::AddFont(const fs::path& ttf) {
    auto font = std::make_shared<Font>();
    font->name = ttf.filename().string();
    font->bytes = CookFiles::Read(ttf);
    auto* data = reinterpret_cast<const unsigned char*>(font->bytes.data());
    // Index 0 takes the first font if the file is a collection; a negative offset means the data
    // is not a font.
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&font->info, data, offset))
        throw CookError("load font", ttf.string(), "it is not a TrueType font");
    m_fonts.push_back(std::move(font));
}

namespace {
// The code points of UTF-8 text; a broken sequence reads as U+FFFD, which no font here has.
std::vector<uint32_t> CodePoints(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits tell how many bytes follow: 0xC3 >> 5 is 6, so one. A stray
        // continuation byte gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Masks off the length bits. For 'ß' (C3 9F) this leaves 3, and the loop makes (3 << 6) |
        // 0x1F = 0xDF.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok = ok && (next >> 6) == 2;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a broken sequence only the lead byte is skipped, so C3 41 reads as U+FFFD and then
        // 'A', and the good character is still checked.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

std::string Utf8(uint32_t cp) {
    std::string s;
    AppendUtf8(s, cp);
    return s;
}
}  // namespace

void GlyphCheck::CheckText(const std::string& table, const std::string& key, const std::string& text) {
    for (uint32_t cp : CodePoints(text)) {
        if (cp == '\n') continue;
        for (const auto& font : m_fonts) {
            // Glyph index 0 is the font's "missing glyph", so any other index means the character
            // is there.
            if (stbtt_FindGlyphIndex(&font->info, static_cast<int>(cp)) != 0) continue;
            // A character repeated in one text, or in several forms under the same key, is listed
            // once per font.
            const bool said = std::any_of(m_missing.begin(), m_missing.end(), [&](const MissingGlyph& m) {
                return m.table == table && m.key == key && m.character == cp && m.font == font->name;
            });
            if (!said) m_missing.push_back({table, key, cp, font->name});
        }
    }
}

void GlyphCheck::CheckTables(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& f : fs::directory_iterator(folder)) {
        if (f.path().extension() == ".json") files.push_back(f.path());
    }
    // directory_iterator gives no fixed order; sorting keeps the messages in the same order from
    // run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string table = file.filename().string();
        nlohmann::ordered_json json;
        try {
            // The last two arguments make a syntax error throw and let the tables hold comments.
            json = nlohmann::ordered_json::parse(CookFiles::Read(file), nullptr, true, true);
        } catch (const nlohmann::json::exception& e) {
            throw CookError("read texts", file.string(), e.what());
        }
        if (json.contains("name") && json["name"].is_string()) CheckText(table, "name", json["name"]);
        if (!json.contains("texts") || !json["texts"].is_object()) continue;
        for (const auto& [key, value] : json["texts"].items()) {
            if (value.is_string()) CheckText(table, key, value.get<std::string>());
            if (!value.is_object()) continue;
            // A text may be an object of forms; they are all checked under the one key, so the
            // message does not say which form.
            for (const auto& [form, text] : value.items()) {
                if (text.is_string()) CheckText(table, key, text.get<std::string>());
            }
        }
    }
}

std::string GlyphCheck::Describe(const MissingGlyph& m) {
    return fmt::format("Failed to cook texts '{}': text '{}' needs '{}' (U+{:04X}), which {} lacks.", m.table,
                       m.key, Utf8(m.character), m.character, m.font);
}
