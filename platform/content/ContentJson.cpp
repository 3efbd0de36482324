/*
 * Reads JSON from memory or disk and turns failures into short reasons for log messages. Read
 * prefers a text set in the database and otherwise goes through ReadFile, which takes a read-ahead
 * result if there is one and else reads the bytes itself; both routes but the read-ahead end in
 * Parse here. Nothing is logged: callers get false and `why`.
 */
#include "platform/content/ContentJson.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "platform/content/AssetDatabase.h"
#include "platform/content/JsonReadAhead.h"

namespace ContentJson {

bool Parse(std::string_view text, Json& out, std::string& why) {
    try {
        // The last arguments mean no callback, throw on errors and skip comments. When parsing
        // throws, `out` keeps its old value.
        out = Json::parse(text.begin(), text.end(), nullptr, true, true);
        return true;
    } catch (const Json::parse_error& e) {
        // The byte offset is 1-based and points at the character that could not be read.
        size_t end = std::min<size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
        size_t line = 1;
        size_t column = 1;
        for (size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        // nlohmann's text is "[json.exception.parse_error.101] parse error at line 1, column 2: <why>".
        std::string what = e.what();
        size_t colon = what.find(": ");
        std::string detail = colon == std::string::npos ? what : what.substr(colon + 2);
        while (!detail.empty() && (detail.back() == '.' || detail.back() == ' ')) detail.pop_back();
        why = fmt::format("line {}, column {}: {}", line, column, detail);
        return false;
    } catch (const Json::exception& e) {
        // Not a syntax error but a value the parser cannot hold (a number like 1e999).
        std::string what = e.what();
        size_t tag = what.find("] ");
        why = tag == std::string::npos ? what : what.substr(tag + 2);
        return false;
    }
}

bool ReadFile(const std::filesystem::path& path, Json& out, std::string& why) {
    std::error_code ec;
    // The error_code overload keeps a file system error from throwing; it counts as a missing
    // file.
    if (!std::filesystem::is_regular_file(path, ec)) {
        why = "the file does not exist";
        return false;
    }
    bool ok = false;
    // When Take returns true, `ok`, `out` and `why` already hold the outcome, be it a success or a
    // failure.
    if (JsonReadAhead::Take(path, out, ok, why)) return ok;
    std::string text;
    if (!ReadText(path, text)) {
        why = "the file cannot be read";
        return false;
    }
    return Parse(text, out, why);
}

bool ReadText(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = std::move(bytes).str();
    // Tests the input stream, not `bytes`: an empty file sets the fail bit on `bytes`, yet it was
    // read correctly.
    return static_cast<bool>(in);
}

bool Read(const AssetDatabase& db, const std::string& id, const std::string& extension, Json& out,
          std::string& why) {
    if (const std::string* text = db.TextOf(id, extension)) return Parse(*text, out, why);
    // An unsafe id yields an empty path, which ReadFile reports as a file that does not exist.
    return ReadFile(db.ContentPath(id, extension), out, why);
}

std::string Quote(const Json& value) {
    std::string text = value.dump();
    // A text of 41 bytes or more becomes 37 plus three dots, so the quote never exceeds 40.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

}  // namespace ContentJson
