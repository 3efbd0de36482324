/*
 * Turns hex colour text into a Color, two digits per component, and gives nothing when the length
 * or a digit is wrong.
 */
#include "platform/core/Color.h"

#include <cctype>

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < text.size(); i += 2) {
        int v = 0;
        for (size_t k = 0; k < 2; ++k) {
            char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + k])));
            int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
            if (d < 0) return std::nullopt;
            v = v * 16 + d;
        }
        // For "#FF8000" the pairs at i = 0, 2 and 4 give 255, 128 and 0; alpha keeps its preset
        // 255.
        bytes[i / 2] = static_cast<uint8_t>(v);
    }
    return Bytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}
