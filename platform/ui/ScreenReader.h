#pragma once
// What a screen reader should say of what the canvas shows (dialogue lines, a puzzle's unlock, the
// day's end, a stream's result): on the page a polite live region (#announce) reads it out; elsewhere the
// last line is kept for tests. Colour tags are dropped.
#include <string>
#include <string_view>

namespace ScreenReader {
void Announce(std::string_view text);
const std::string& Last();
// The language of the page's text, as the player chose it ("de", "pt-BR").
void SetLanguage(std::string_view code);
}  // namespace ScreenReader
