#pragma once
// Content files parsed ahead on a thread of their own while the start does something else (opens
// the window). It begins with one file (the start scene) and goes on, depth first, to the content
// files that its strings name as asset ids: the order in which loading asks for them. At most a
// few files wait parsed and untaken. ContentJson::ReadFile takes a file from here when it has been
// parsed, waits while it is being parsed, and otherwise reads it itself (then it is not read
// ahead). Stop waits for the file in hand and drops what nobody took.
#include <filesystem>
#include <string>

#include "platform/content/ContentJson.h"

class JsonReadAhead {
public:
    static constexpr int kAhead = 64;

    // Ids are looked up as <contentDir>/<id>.json. Stops a reading ahead already going.
    static void Start(const std::filesystem::path& contentDir, const std::filesystem::path& first);
    static void Stop();
    // True when `path` was read ahead: `ok`, `out` and `why` are what ContentJson::Parse gave.
    static bool Take(const std::filesystem::path& path, Json& out, bool& ok, std::string& why);
};
