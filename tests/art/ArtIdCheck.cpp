/*
 * Gathers the art ids that content files mention and compares them with a set of known ids.
 * CollectArtRefs parses each JSON file and lets Walk record matching strings together with their
 * place in the document. The known ids come either from the keys of a cooked index or from the
 * names of the SVG files, both in the form "art/candy/coin". MissingRefs then turns each reference
 * outside the set into a report line. Files and ids are handled in sorted order, so reports can be
 * compared literally.
 */
#include "tests/art/ArtIdCheck.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;
using nlohmann::json;

namespace ArtIdCheck {

namespace {

// Binary mode hands the bytes to the parser unchanged. A file that cannot be opened throws here,
// which is also how a missing index is reported.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("Failed to read '" + file.string() + "': it cannot be opened.");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keys are escaped as JSON pointers require, so a pointer can be pasted into a lookup.
std::string PointerToken(const std::string& key) {
    // One pass over the original characters, so a tilde that was just written is not escaped
    // again: "a/b" gives "a~1b" and "a~b" gives "a~0b".
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// Depth-first over values; object keys are never taken as ids, even if they start with "art/". A
// string that is the whole document has an empty pointer, shown as "/".
void Walk(const json& value, const std::string& pointer, const fs::path& file, std::vector<ArtRef>& out) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        // rfind with position 0 tests the start of the string only, so "my/art/x" does not match.
        if (text.rfind("art/", 0) == 0) out.push_back({text, file, pointer.empty() ? "/" : pointer});
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i)
            Walk(value[i], pointer + "/" + std::to_string(i), file, out);
    } else if (value.is_object()) {
        for (const auto& [key, child] : value.items())
            Walk(child, pointer + "/" + PointerToken(key), file, out);
    }
}

std::vector<fs::path> FilesWithExtension(const fs::path& root, const std::string& extension) {
    std::vector<fs::path> files;
    // The iterator would throw on a folder that does not exist; callers get an empty list instead.
    if (!fs::is_directory(root)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

const std::vector<std::string>& ReferringFolders() {
    static const std::vector<std::string> folders = {"scenes", "templates", "data", "anim"};
    return folders;
}

std::vector<ArtRef> CollectArtRefs(const fs::path& contentRoot) {
    std::vector<ArtRef> refs;
    for (const auto& folder : ReferringFolders()) {
        for (const auto& file : FilesWithExtension(contentRoot / folder, ".json")) {
            json doc;
            try {
                // The third argument keeps exceptions on, which the catch below relies on to add
                // the file name.
                doc = json::parse(ReadFile(file), nullptr, true, /*ignore_comments=*/true);
            } catch (const json::parse_error& e) {
                throw std::runtime_error("Failed to read '" + file.string() + "': " + e.what() + ".");
            }
            Walk(doc, "", file, refs);
        }
    }
    return refs;
}

std::set<std::string> LoadIndexIds(const fs::path& indexFile) {
    json index;
    try {
        // Unlike content files, the index is parsed without comment support.
        index = json::parse(ReadFile(indexFile));
    } catch (const json::parse_error& e) {
        throw std::runtime_error("Failed to read '" + indexFile.string() + "': " + e.what() + ".");
    }
    // contains is false for a document that is not an object, so the lookup after it runs only
    // when the key is there.
    if (!index.contains("sprites") || !index["sprites"].is_object())
        throw std::runtime_error("Failed to read '" + indexFile.string() +
                                 "': it has no \"sprites\" object.");
    std::set<std::string> ids;
    for (const auto& [id, sprite] : index["sprites"].items()) ids.insert(id);
    return ids;
}

std::set<std::string> SvgIds(const fs::path& contentRoot) {
    std::set<std::string> ids;
    for (const auto& file : FilesWithExtension(contentRoot / "art", ".svg")) {
        fs::path id = fs::relative(file, contentRoot);
        id.replace_extension();
        ids.insert(id.generic_string());
    }
    return ids;
}

std::vector<std::string> MissingRefs(const std::vector<ArtRef>& refs, const std::set<std::string>& ids,
                                     const fs::path& contentRoot) {
    std::vector<std::string> missing;
    for (const auto& ref : refs) {
        // A missing id used in two places gives two lines, one for each place to correct.
        if (ids.count(ref.id)) continue;
        missing.push_back(fs::relative(ref.file, contentRoot).generic_string() + " " + ref.pointer + ": '" +
                          ref.id + "'");
    }
    return missing;
}

}  // namespace ArtIdCheck
