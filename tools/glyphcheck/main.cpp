// glyphcheck --texts DIR --font FILE.ttf [--font ...] [--text NAME TEXT] [--stamp FILE]: fails, naming
// the table, the text and the character, when a font lacks a character some text needs.
#include <fstream>
#include <iostream>

#include "tools/cookkit/CookError.h"
#include "tools/glyphcheck/GlyphCheck.h"

// Loads fonts while it reads the options but leaves the texts until the loop is over, because a
// text is checked only against fonts already added. That lets the options come in any order.
// Missing glyphs, bad options and unreadable files all end with exit code 1.
int main(int argc, char** argv) {
    try {
        GlyphCheck check;
        std::filesystem::path texts, stamp;
        std::vector<std::pair<std::string, std::string>> extra;
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            // The count test makes an option without its value fall through to the error below
            // instead of reading past argv.
            if (a == "--font" && i + 1 < argc) {
                check.AddFont(argv[++i]);
            } else if (a == "--texts" && i + 1 < argc) {
                texts = argv[++i];
            } else if (a == "--stamp" && i + 1 < argc) {
                stamp = argv[++i];
            } else if (a == "--text" && i + 2 < argc) {
                // Kept for later, since a --font may still follow.
                extra.emplace_back(argv[i + 1], argv[i + 2]);
                i += 2;
            } else {
                throw CookError("read option", a,
                                "it is not --texts DIR, --font FILE, --text NAME TEXT or --stamp FILE");
            }
        }
        if (texts.empty()) throw CookError("read options", "glyphcheck", "--texts is missing");
        check.CheckTables(texts);
        for (const auto& [name, text] : extra) check.CheckText(name, "made up by the game", text);
        for (const MissingGlyph& m : check.missing()) std::cerr << GlyphCheck::Describe(m) << "\n";
        if (!check.missing().empty()) return 1;
        // Reached only when no glyph is missing; a failed run leaves an earlier stamp as it was.
        if (!stamp.empty()) std::ofstream(stamp) << "every text's characters are in the fonts\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
