/*
 * Turns the SVG files under the content folder into atlas pages and a JSON index that tells where
 * each picture lies. Cook works in stages: read headers and fix pixel sizes, rasterise what the
 * cache lacks, load and check the results, pack each page group, then write pages and index.
 * Failures of single pictures are gathered in the result so that one run reports them together,
 * and no page or index is written while there are any. The sprites vector keeps one order
 * throughout, and group numbers and placements refer to its indices.
 */
#include "tools/artcook/ArtCooker.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "tools/artcook/AtlasPacker.h"
#include "tools/artcook/PageGroups.h"
#include "tools/artcook/Rasterizer.h"
#include "tools/artcook/SvgHeader.h"
#include "tools/cookkit/CookError.h"
#include "tools/cookkit/CookFiles.h"
#include "tools/cookkit/Image.h"

namespace fs = std::filesystem;

namespace {

// One picture on its way through Cook. The first loop fills everything down to the cache path, the
// image is loaded after rasterising, and the region is chosen once there are no errors.
struct Sprite {
    std::string id;
    fs::path svg;
    SvgHeader header;
    int w = 0;  // rasterised size
    int h = 0;
    fs::path cached;
    Image image;
    Image::Box region;  // what goes on the page: the whole picture, or its ink and a clear texel
};

std::vector<fs::path> FindSvgs(const fs::path& artDir) {
    std::vector<fs::path> out;
    if (!fs::is_directory(artDir)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(artDir)) {
        if (entry.is_regular_file() && entry.path().extension() == ".svg") out.push_back(entry.path());
    }
    // Directory iteration has no fixed order. Sorting makes sprite order, and with it packing and
    // the index, the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// Copies the picture in and smears its edge pixels into the apron, so filtering at the edge
// samples the picture's own colour instead of a neighbour's.
void Blit(Image& page, const Image& image, int x0, int y0, int padding) {
    // The loops run over the picture plus its apron and clamp the source coordinate. With width 10
    // and padding 2, dx goes from -2 to 11 and reads columns 0, 0, 0, 1 ... 9, 9, 9. The page must
    // have `padding` free pixels on each side of x0, y0, which AtlasPacker reserves.
    for (int dy = -padding; dy < image.height + padding; ++dy) {
        int sy = std::clamp(dy, 0, image.height - 1);
        for (int dx = -padding; dx < image.width + padding; ++dx) {
            int sx = std::clamp(dx, 0, image.width - 1);
            const std::uint8_t* src = image.At(sx, sy);
            std::copy(src, src + 4, page.At(x0 + dx, y0 + dy));
        }
    }
}

nlohmann::ordered_json Number(double v) {
    // Whole values are written as integers, so 100.0 becomes 100 while 0.5 stays as it is. The
    // limit keeps the cast within long long; infinity fails it and NaN fails the comparison, so
    // both skip the cast.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return static_cast<long long>(v);
    return v;
}

// One sprite a line: easy to read and to diff, and still plain JSON.
std::string IndexText(const nlohmann::ordered_json& index) {
    // All three keys must be present, since reading a missing key of a const JSON object is not
    // allowed.
    std::string out = "{\n  \"scale\": " + index["scale"].dump() +
                      ",\n  \"atlases\": " + index["atlases"].dump() + ",\n  \"sprites\": {";
    bool first = true;
    for (auto it = index["sprites"].begin(); it != index["sprites"].end(); ++it) {
        out += first ? "\n    " : ",\n    ";
        // The id passes through a JSON value so that quotes and backslashes in it come out
        // escaped.
        out += nlohmann::ordered_json(it.key()).dump() + ": " + it.value().dump();
        first = false;
    }
    // With no sprites the brace is closed on the same line, giving an empty object.
    return out + (first ? "}\n}\n" : "\n  }\n}\n");
}

// Deletes files in `dir` whose name has both the prefix and the suffix and whose path is not in
// `keep`. Paths are compared as written, so `keep` has to be built from the same `dir`. An empty
// prefix matches every name, and a file that can't be deleted is left there without an error.
void RemoveStale(const fs::path& dir, const std::set<fs::path>& keep, const std::string& prefix,
                 const std::string& suffix) {
    std::error_code ec;
    if (!fs::is_directory(dir)) return;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || name.size() < suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        if (!keep.count(entry.path())) fs::remove(entry.path(), ec);
    }
}

}  // namespace

ArtCookResult ArtCooker::Cook(const ArtCookOptions& o) {
    ArtCookResult result;
    std::error_code ec;
    fs::create_directories(o.cacheDir, ec);
    // Thrown instead of collected, because without the cache folder no picture can be made.
    if (ec) throw CookError("create folder", o.cacheDir.string(), ec.message());

    std::vector<Sprite> sprites;
    for (const fs::path& svg : FindSvgs(o.contentDir / "art")) {
        Sprite s;
        s.svg = svg;
        // The id is the path below the content folder without its extension and with forward
        // slashes: art/ui/star.svg becomes art/ui/star.
        s.id = fs::relative(svg, o.contentDir).replace_extension().generic_string();
        try {
            std::string text = CookFiles::Read(svg);
            s.header = SvgHeader::Parse(text, svg.string());
            // Rounds to the nearest pixel but never to zero: 101 units at scale 0.5 give 50.5 and
            // so 51 px, and 1 unit at 0.25 gives 0.25 and so 1 px.
            s.w = std::max(1, static_cast<int>(std::lround(s.header.width * o.scale)));
            s.h = std::max(1, static_cast<int>(std::lround(s.header.height * o.scale)));
            // Checked here so that the error can name the file; AtlasPacker::Pack throws a
            // logic_error for the same case. With a 2048 atlas and 2 px padding, the largest side
            // is 2044.
            if (!AtlasPacker::Fits(s.w, s.h, o.atlasSize, o.padding))
                throw CookError("cook", svg.string(),
                                fmt::format("at scale {} it is {}x{} px, larger than a {}x{} atlas with its "
                                            "{} px padding",
                                            o.scale, s.w, s.h, o.atlasSize, o.atlasSize, o.padding));
            // The size is part of the key because the same SVG at another scale is a different
            // picture. An edited file gets a new name too, so a cached PNG never has to be
            // compared by date.
            std::string key = text + fmt::format("|{}x{}", s.w, s.h);
            s.cached = o.cacheDir / (CookFiles::Hex(CookFiles::Hash(key)) + ".png");
            sprites.push_back(std::move(s));
        } catch (const CookError& e) {
            // The bad picture is left out of `sprites` and the loop goes on, so later files are
            // still checked.
            result.errors.push_back(e.what());
        }
    }

    std::vector<RasterJob> jobs;
    for (const Sprite& s : sprites)
        if (!fs::exists(s.cached)) jobs.push_back({s.svg, s.cached, s.w, s.h});
    // Counts the pictures handed to the rasteriser, including those that then fail.
    result.rasterised = static_cast<int>(jobs.size());
    auto rasterErrors = Rasterizer(o.rasterizer, o.parallel).Run(jobs);
    result.errors.insert(result.errors.end(), rasterErrors.begin(), rasterErrors.end());

    std::set<fs::path> usedCache;
    for (Sprite& s : sprites) {
        // Entered before the file is checked, so a picture that fails below still counts as used.
        usedCache.insert(s.cached);
        if (!fs::exists(s.cached)) continue;  // its failure is already reported
        try {
            s.image = Image::LoadPng(s.cached);
            if (s.image.width != s.w || s.image.height != s.h)
                throw CookError(
                    "rasterise", s.svg.string(),
                    fmt::format("expected {}x{} px, got {}x{}", s.w, s.h, s.image.width, s.image.height));
        } catch (const CookError& e) {
            // A PNG that can't be read or has the wrong size is deleted; left in place, the next
            // run would take it as a cache hit and fail again.
            fs::remove(s.cached, ec);
            result.errors.push_back(e.what());
        }
    }
    // Runs before the error return, so the cache is pruned in failing runs too. The rasteriser's
    // .part and .log files don't end in .png and are not matched.
    RemoveStale(o.cacheDir, usedCache, "", ".png");
    std::vector<int> groupOf;
    int groups = 1;
    try {
        const PageGroups pageGroups = PageGroups::Read(o.contentDir / "art" / "pages.json");
        std::vector<std::string> ids;
        for (const Sprite& s : sprites) ids.push_back(s.id);
        groupOf = pageGroups.Assign(ids);
        groups = pageGroups.count();
    } catch (const CookError& e) {
        result.errors.push_back(e.what());
    }
    // Past this point each sprite has a loaded image of the expected size and groupOf has one
    // entry per sprite.
    if (!result.errors.empty()) return result;

    // With bilinear filtering and no mipmaps, a clear texel around the ink keeps every sample the
    // untrimmed picture gave: past it a sample reads only clear texels. A nine-slice picture stays
    // whole, since its borders are placed by their authored size.
    for (Sprite& s : sprites) {
        const auto& b = s.header.border;
        // A border on one side is enough to keep the picture whole.
        const bool whole = !s.header.trim || b[0] > 0 || b[1] > 0 || b[2] > 0 || b[3] > 0;
        s.region = whole ? Image::Box{0, 0, s.w, s.h} : s.image.InkBox(1);
    }

    // Each group on pages of its own, in the groups' order.
    PackedAtlases packed;
    packed.placements.resize(sprites.size());
    for (int g = 0; g < groups; ++g) {
        // `members` maps a position in this group's packing back to the sprite index, since Pack
        // sees only the sizes of the group.
        std::vector<size_t> members;
        std::vector<std::pair<int, int>> sizes;
        for (size_t i = 0; i < sprites.size(); ++i)
            if (groupOf[i] == g) {
                members.push_back(i);
                sizes.emplace_back(sprites[i].region.w, sprites[i].region.h);
            }
        if (members.empty()) continue;
        // With a single group the pages are squares; with several, each fully packed page is
        // fitted more tightly, as every group leaves a partly filled page of its own.
        PackedAtlases part = AtlasPacker::Pack(sizes, o.atlasSize, o.padding, groups > 1);
        const int first = static_cast<int>(packed.sizes.size());
        for (size_t k = 0; k < members.size(); ++k) {
            packed.placements[members[k]] = part.placements[k];
            // Pack numbers its pages from 0 each time. If earlier groups took 2 pages, page 0 of
            // this group becomes page 2. `first` is read before this group's sizes are appended.
            packed.placements[members[k]].atlas += first;
        }
        packed.sizes.insert(packed.sizes.end(), part.sizes.begin(), part.sizes.end());
    }

    std::vector<Image> pages;
    for (auto [w, h] : packed.sizes) pages.emplace_back(w, h);
    nlohmann::ordered_json index;
    index["scale"] = Number(o.scale);
    index["atlases"] = nlohmann::ordered_json::array();
    std::set<fs::path> keepPages;
    for (size_t i = 0; i < pages.size(); ++i) {
        std::string name = fmt::format("atlas_{}.png", i);
        index["atlases"].push_back(name);
        keepPages.insert(o.outDir / name);
    }
    nlohmann::ordered_json entries = nlohmann::ordered_json::object();
    for (size_t i = 0; i < sprites.size(); ++i) {
        const Sprite& s = sprites[i];
        const PackPlacement& p = packed.placements[i];
        const bool trimmed = s.region.w != s.w || s.region.h != s.h;
        Blit(pages[p.atlas], trimmed ? s.image.Crop(s.region) : s.image, p.x, p.y, o.padding);
        const SvgHeader& hd = s.header;
        // x, y, w and h are pixels on the page, while width and height are the authored size
        // before scaling, so the drawn size does not depend on the cook scale.
        entries[s.id] = {
            {"atlas", p.atlas},
            {"x", p.x},
            {"y", p.y},
            {"w", s.region.w},
            {"h", s.region.h},
            {"width", Number(hd.width)},
            {"height", Number(hd.height)},
            {"pivot", {Number(hd.pivot[0]), Number(hd.pivot[1])}},
            {"ppu", Number(hd.ppu)},
            {"border",
             {Number(hd.border[0]), Number(hd.border[1]), Number(hd.border[2]), Number(hd.border[3])}}};
        // Absent means false, so the index says it only where the game can skip blending.
        if (s.image.Opaque()) entries[s.id]["opaque"] = true;
        // Absent means untrimmed: the region's place in the whole picture and the whole size.
        if (trimmed) entries[s.id]["trim"] = {s.region.x, s.region.y, s.w, s.h};
    }
    index["sprites"] = std::move(entries);

    std::set<fs::path> keepReady;
    for (size_t i = 0; i < pages.size(); ++i) {
        const fs::path page = o.outDir / index["atlases"][i].get<std::string>();
        pages[i].SavePng(page);
        // Beside the PNG, the same pixels ready to upload: what the game reads.
        const fs::path ready = fs::path(page).replace_extension(".rgba");
        pages[i].SaveUploadReady(ready);
        keepReady.insert(ready);
    }
    // Removes pages of an earlier cook that had more of them, after the new ones are saved.
    RemoveStale(o.outDir, keepPages, "atlas_", ".png");
    RemoveStale(o.outDir, keepReady, "atlas_", ".rgba");
    // Written last, when every page it names is already on disk.
    CookFiles::WriteAtomic(o.outDir / "index.json", IndexText(index));

    result.sprites = static_cast<int>(sprites.size());
    result.atlases = static_cast<int>(pages.size());
    return result;
}
