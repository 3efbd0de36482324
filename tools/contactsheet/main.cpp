// contactsheet: review PNGs of the cooked art, one per group (docs/cooking.md), or with --screens
// one sheet per window shape of the game's screens (docs/art.md).
#include <fmt/format.h>

#include <exception>
#include <string_view>

#include "tools/contactsheet/ContactSheet.h"
#include "tools/contactsheet/ScreenSheet.h"

// Options come in pairs of name and value. The exit code is 0 on success, 1 when a sheet writer
// throws and 2 for a wrong command line; an index without sprites still counts as success.
int main(int argc, char** argv) {
    std::filesystem::path cooked, font, screens;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string_view arg = argv[i];
        if (arg == "--cooked")
            cooked = argv[i + 1];
        else if (arg == "--font")
            font = argv[i + 1];
        else if (arg == "--screens")
            screens = argv[i + 1];
        else
            cooked.clear(), screens.clear(), i = argc;
    }
    // An unknown option has cleared both folders and ended the loop, so it lands here too. An even
    // argc means an option without its value, which the loop skips.
    if ((cooked.empty() && screens.empty()) || argc % 2 == 0) {
        fmt::print(stderr,
                   "usage: contactsheet --cooked DIR [--font FILE.ttf]\n"
                   "       contactsheet --screens DIR [--font FILE.ttf]\n");
        return 2;
    }
    try {
        // When both folders are given, --screens wins and the cooked art is not read.
        if (!screens.empty()) {
            for (const auto& s : ScreenSheet::Write(screens, font))
                fmt::print("contactsheet: wrote {}\n", s.string());
            return 0;
        }
        auto sheets = ContactSheet::Write(cooked, font);
        for (const auto& s : sheets) fmt::print("contactsheet: wrote {}\n", s.string());
        if (sheets.empty()) fmt::print("contactsheet: no sprites in the index\n");
        return 0;
    } catch (const std::exception& e) {
        fmt::print(stderr, "contactsheet: {}\n", e.what());
        return 1;
    }
}
