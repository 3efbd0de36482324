#pragma once
// Reading authored JSON: comments are allowed, object keys keep their written order (so the first
// problem reported is the first one in the file), and a syntax error names its line and column.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

using Json = nlohmann::ordered_json;

class AssetDatabase;

namespace ContentJson {
// On false, `why` is "line L, column C: <what is wrong>".
bool Parse(std::string_view text, Json& out, std::string& why);
// The file's bytes; false when it cannot be opened or read.
bool ReadText(const std::filesystem::path& path, std::string& text);
// On false, `why` says the file does not exist or cannot be read, or why it does not parse.
bool ReadFile(const std::filesystem::path& path, Json& out, std::string& why);
// content/<id><extension> of the database, or the text set in memory for it (AssetDatabase::SetText).
bool Read(const AssetDatabase& db, const std::string& id, const std::string& extension, Json& out,
          std::string& why);
// A short quote of a value for messages: "abc", 12, [ ... ].
std::string Quote(const Json& value);
}  // namespace ContentJson
