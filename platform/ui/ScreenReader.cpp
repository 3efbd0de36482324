/*
 * Turns a tagged message into one plain line, keeps it as the latest announcement and, in the
 * browser build, passes it to the page through small JavaScript functions.
 */
#include "platform/ui/ScreenReader.h"

#include "platform/render/TextLayout.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(void, makeover_announce, (const char* text), {
    var region = document.getElementById('announce');
    // Emptied first, so the same line said twice is read twice.
    if (region) { region.textContent = ''; region.textContent = UTF8ToString(text); }
});
EM_JS(void, makeover_page_language, (const char* code), {
    document.documentElement.lang = UTF8ToString(code);
});
// clang-format on
#endif

namespace {
std::string g_last;
}

namespace ScreenReader {
void Announce(std::string_view text) {
    g_last = TextLayout::StripTags(text);
    for (char& c : g_last) {
        if (c == '\n') c = ' ';
    }
#ifdef __EMSCRIPTEN__
    makeover_announce(g_last.c_str());
#endif
}

// The reference is to the one shared string, so the next Announce changes what a caller still
// holds.
const std::string& Last() {
    return g_last;
}

void SetLanguage(std::string_view code) {
#ifdef __EMSCRIPTEN__
    // A string_view need not end in a zero byte, so it is copied into a string that lives until
    // the call returns.
    makeover_page_language(std::string(code).c_str());
#else
    (void)code;
#endif
}
}  // namespace ScreenReader
