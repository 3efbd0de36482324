/*
 * Reads the cooked art index from JSON and builds sprites from its entries on demand. Loading the
 * index records numbers and page paths only; an atlas page is loaded when Find first needs it and
 * then stays with the index, while sprites are held weakly and live as long as a user keeps them.
 * A broken overall layout fails the load, but a bad trim or page number is reported only when that
 * picture is asked for.
 */
#include "platform/render/ArtIndex.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

std::shared_ptr<ArtIndex> ArtIndex::For(const std::filesystem::path& cookedDir, std::string& error) {
    static std::map<std::filesystem::path, std::shared_ptr<ArtIndex>> loaded;
    std::filesystem::path file = cookedDir / "art" / "index.json";
    auto it = loaded.find(file);
    if (it != loaded.end()) {
        // Rebuilt art gets a new index; reread it when the file changed.
        std::error_code ec;
        // The error_code overload does not throw when the file is gone: ec is set, the cached
        // index is passed over and the open below reports the failure.
        auto stamp = std::filesystem::last_write_time(file, ec);
        if (!ec && stamp == it->second->m_stamp) return it->second;
    }
    std::ifstream in(file);
    if (!in) {
        error = "there is no cooked art index " + file.string() + " (build the cooked_assets target)";
        return nullptr;
    }
    // With exceptions off, a syntax error gives a discarded value, which the check below must
    // catch before j is indexed.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("sprites") || !j["sprites"].is_object() ||
        !j.contains("atlases") || !j["atlases"].is_array()) {
        error = "the cooked art index " + file.string() + " is not valid (rebuild the cooked_assets target)";
        return nullptr;
    }
    auto index = std::make_shared<ArtIndex>();
    index->m_file = file;
    std::error_code ec;
    index->m_stamp = std::filesystem::last_write_time(file, ec);
    index->m_scale = j.value("scale", 1.0f);
    for (const auto& page : j["atlases"]) {
        index->m_pageFiles.push_back(cookedDir / "art" / page.get<std::string>());
    }
    index->m_pages.resize(index->m_pageFiles.size());
    for (const auto& [id, s] : j["sprites"].items()) {
        Entry e;
        e.atlas = s.value("atlas", 0);
        e.x = s.value("x", 0.0f);
        e.y = s.value("y", 0.0f);
        e.w = s.value("w", 0.0f);
        e.h = s.value("h", 0.0f);
        e.width = s.value("width", e.w);
        e.height = s.value("height", e.h);
        e.ppu = s.value("ppu", 100.0f);
        if (s.contains("pivot") && s["pivot"].is_array() && s["pivot"].size() == 2) {
            e.pivot[0] = s["pivot"][0].get<float>();
            e.pivot[1] = s["pivot"][1].get<float>();
        }
        if (s.contains("border") && s["border"].is_array() && s["border"].size() == 4) {
            for (int i = 0; i < 4; ++i) e.border[i] = s["border"][i].get<float>();
        }
        e.opaque = s.value("opaque", false);
        if (s.contains("trim")) {
            const auto& t = s["trim"];
            e.trimBad = !t.is_array() || t.size() != 4;
            // Stops at the first value that is not a number, so a bad trim may hold fewer than
            // four; Find must test trimBad before indexing it.
            for (size_t i = 0; !e.trimBad && i < 4; ++i) {
                e.trimBad = !t[i].is_number();
                if (!e.trimBad) e.trim.push_back(t[i].get<float>());
            }
        }
        index->m_entries.emplace(id, e);
    }
    // Replaces a stale index only after a complete read; callers still holding the old one keep it
    // and its pages alive.
    loaded[file] = index;
    return index;
}

std::shared_ptr<Sprite> ArtIndex::Find(const std::string& id, std::string& error) {
    auto it = m_entries.find(id);
    if (it == m_entries.end()) {
        error = "there is no picture '" + id + "' in the cooked art " + m_file.string() + " (is content/" +
                id + ".svg there, and was the game rebuilt?)";
        return nullptr;
    }
    Entry& e = it->second;
    // While someone holds the sprite, repeated calls return that same object; after the last
    // holder lets go it is built anew.
    if (auto s = e.loaded.lock()) return s;
    if (e.atlas < 0 || e.atlas >= static_cast<int>(m_pages.size())) {
        error = "picture '" + id + "' names atlas page " + std::to_string(e.atlas) + ", which " +
                m_file.string() + " does not list";
        return nullptr;
    }
    Rect trim(0, 0, 1, 1);
    if (e.trimBad || !e.trim.empty()) {
        // trimBad comes first so that the short-circuit guards the indexing. A region of positive
        // size inside the whole also makes W and H positive, so the divisions below cannot divide
        // by zero.
        const bool fits = !e.trimBad && e.trim[0] >= 0 && e.trim[1] >= 0 && e.w > 0 && e.h > 0 &&
                          e.trim[0] + e.w <= e.trim[2] && e.trim[1] + e.h <= e.trim[3];
        const bool border = e.border[0] > 0 || e.border[1] > 0 || e.border[2] > 0 || e.border[3] > 0;
        if (!fits || border) {
            error = "picture '" + id + "' in " + m_file.string() + ": field \"trim\" " +
                    (border ? "is not allowed on a nine-slice picture (its borders need the whole region)"
                            : "must be [x, y, width, height] holding the region (w, h) inside the whole "
                              "picture") +
                    " (rebuild the cooked_assets target)";
            return nullptr;
        }
        // Normalised from the bottom left; the offsets are from the top left.
        const float W = e.trim[2], H = e.trim[3];
        // Example: a 30 x 20 region at (10, 5) in a 100 x 50 picture gives x 0.1 to 0.4 and y 0.5
        // to 0.9.
        trim = Rect::MinMax(e.trim[0] / W, (H - e.trim[1] - e.h) / H, (e.trim[0] + e.w) / W,
                            (H - e.trim[1]) / H);
    }
    auto& page = m_pages[static_cast<size_t>(e.atlas)];
    // A failed load leaves the slot empty, so a later call tries the file again.
    if (!page) {
        std::string why;
        page = Texture::FromFile(m_pageFiles[static_cast<size_t>(e.atlas)], why);
        if (!page) {
            error = "atlas page " + m_pageFiles[static_cast<size_t>(e.atlas)].string() + ": " + why;
            return nullptr;
        }
    }
    auto s = std::make_shared<Sprite>();
    s->id = id;
    s->texture = page;
    s->textureRect = Rect(e.x, e.y, e.w, e.h);
    s->trim = trim;
    s->size = vec2(e.width, e.height);
    s->pivot = vec2(e.pivot[0], e.pivot[1]);
    s->pixelsPerUnit = e.ppu;
    s->border = vec4(e.border[0], e.border[1], e.border[2], e.border[3]);
    s->m_opaque = e.opaque;
    e.loaded = s;
    return s;
}
