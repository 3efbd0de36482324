/*
 * Parses and prints floating-point numbers by one of two routes chosen at compile time: from_chars
 * and to_chars when __cpp_lib_to_chars is defined, otherwise strtof, strtod and snprintf. The C
 * versions are built in both cases, and the public names forward to them in the second. ParseC
 * filters its input first, because the C functions accept spellings that from_chars refuses.
 */
#include "platform/core/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace {
template <typename T>
bool ParseC(std::string_view text, T& out) {
    if (text.empty()) return false;
    // What from_chars refuses but strtod would take: leading spaces, '+', hexadecimal.
    const char c = text[0];
    const bool starts =
        c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 'i' || c == 'I' || c == 'n' || c == 'N';
    if (!starts || text.find_first_of("xX") != std::string_view::npos) return false;
    // strtof and strtod need a terminator, which a string_view may lack.
    const std::string copy(text);
    char* end = nullptr;
    // The C functions set errno on a range error but do not clear it on success, so an old ERANGE
    // would fail a good number.
    errno = 0;
    T value;
    // Floats go through strtof, since reading a double and narrowing it could round twice.
    if constexpr (sizeof(T) == sizeof(float)) {
        value = std::strtof(copy.c_str(), &end);
    } else {
        value = std::strtod(copy.c_str(), &end);
    }
    // Stopping short of the end means leftover text: "1.5m" stops at the m and is refused, with
    // out untouched.
    if (errno == ERANGE || end != copy.c_str() + copy.size()) return false;
    out = value;
    return true;
}

#ifdef __cpp_lib_to_chars
template <typename T>
bool ParseChars(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
#endif
}  // namespace

bool NumberText::ParseFloatC(std::string_view text, float& out) {
    return ParseC(text, out);
}

bool NumberText::ParseDoubleC(std::string_view text, double& out) {
    return ParseC(text, out);
}

std::string NumberText::ShortestFloatC(float value) {
    char buffer[48];
    // Nine significant digits always read back; stop at the first precision that does.
    for (int digits = 1; digits <= 9; ++digits) {
        // 1.5 prints as "2" with one digit, which reads back differently, then as "1.5" with two,
        // which matches.
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

#ifdef __cpp_lib_to_chars
bool NumberText::ParseFloat(std::string_view text, float& out) {
    return ParseChars(text, out);
}

bool NumberText::ParseDouble(std::string_view text, double& out) {
    return ParseChars(text, out);
}

std::string NumberText::ShortestFloat(float value) {
    char buffer[48];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminator, so written.ptr marks where the text ends.
    return std::string(buffer, written.ptr);
}
#else
bool NumberText::ParseFloat(std::string_view text, float& out) {
    return ParseFloatC(text, out);
}

bool NumberText::ParseDouble(std::string_view text, double& out) {
    return ParseDoubleC(text, out);
}

std::string NumberText::ShortestFloat(float value) {
    return ShortestFloatC(value);
}
#endif
