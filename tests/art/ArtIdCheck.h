#pragma once

// Cross-checks between authored content and the cooked art index: every "art/..." id that a
// scene, template, data or clip file names must be a cooked sprite, and every SVG must cook.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace ArtIdCheck {

// One "art/..." string value found in a content file.
struct ArtRef {
    std::string id;
    std::filesystem::path file;
    std::string pointer;  // JSON pointer of the value inside the file, e.g. "/objects/2/sprite"
};

// The content folders whose JSON may name art.
const std::vector<std::string>& ReferringFolders();

// Every string value starting with "art/" in the *.json files under the referring folders of
// `contentRoot` (recursively; missing folders are skipped). Files are read in path order and
// may hold // and /* */ comments, as every content file may.
// Throws std::runtime_error naming the file when one does not parse.
std::vector<ArtRef> CollectArtRefs(const std::filesystem::path& contentRoot);

// The sprite ids of a cooked index.json. Throws std::runtime_error naming the file when it is
// missing or has no "sprites" object.
std::set<std::string> LoadIndexIds(const std::filesystem::path& indexFile);

// The asset id of every SVG under `contentRoot`/art ("art/candy/coin" for art/candy/coin.svg).
std::set<std::string> SvgIds(const std::filesystem::path& contentRoot);

// One line per reference whose id is not in `ids`: "<file> <pointer>: '<id>'".
std::vector<std::string> MissingRefs(const std::vector<ArtRef>& refs, const std::set<std::string>& ids,
                                     const std::filesystem::path& contentRoot);

}  // namespace ArtIdCheck
