/*
 * Paints one sheet per sprite group from the cooked index and its atlas pages. Write loads the
 * pages, checks the index entries and sorts them into groups, then gives each group a layout and a
 * picture. Within a cell the checker, sprite, pivot cross and name are painted in that order, each
 * over the last. Image::At does no bounds check, so atlas rectangles are tested while the index is
 * read, before a pixel is touched.
 */
#include "tools/contactsheet/ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "tools/contactsheet/LabelFont.h"
#include "tools/cookkit/CookError.h"
#include "tools/cookkit/CookFiles.h"
#include "tools/cookkit/Image.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMargin = 12;
constexpr int kChecker = 8;
const unsigned char kLabelColour[3] = {0x4A, 0x2F, 0x3F};

// Write fills the members up to pivotY with a brace list in this order, so reordering them here
// means changing it there.
struct Entry {
    std::string name;  // the id below its group
    int atlas, x, y, w, h;
    double pivotX, pivotY;
    // A trimmed region's place in the whole picture, and the whole size.
    int left = 0, top = 0, wholeW = 0, wholeH = 0;
};

// The size includes the margins and the label strip. entry points into the group's vector, which
// must not grow while cells exist.
struct Cell {
    const Entry* entry;
    int x = 0, y = 0, w = 0, h = 0;
};

// The checker counts from the rectangle's own corner, so it starts alike in each cell. Nothing is
// clipped: the rectangle must lie inside the image.
void Fill(Image& image, int x0, int y0, int w, int h, bool checker) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            bool dark = checker && ((x - x0) / kChecker + (y - y0) / kChecker) % 2;
            std::uint8_t v = checker ? (dark ? 0xDD : 0xF4) : 0xFF;
            std::uint8_t* d = image.At(x, y);
            d[0] = d[1] = d[2] = v;
            d[3] = 255;
        }
}

// Blends straight alpha over the sheet: source 200 at alpha 128 over 100 gives (25600 + 12700) /
// 255 = 150. The sheet's alpha stays as Fill set it, 255. Nothing is clipped here.
void Composite(Image& sheet, const Image& page, const Entry& e, int x0, int y0) {
    for (int y = 0; y < e.h; ++y)
        for (int x = 0; x < e.w; ++x) {
            const std::uint8_t* s = page.At(e.x + x, e.y + y);
            std::uint8_t* d = sheet.At(x0 + x, y0 + y);
            for (int k = 0; k < 3; ++k)
                d[k] = static_cast<std::uint8_t>((s[k] * s[3] + d[k] * (255 - s[3])) / 255);
        }
}

// A small cross with a light outline so it shows on any colour.
void PivotCross(Image& sheet, int cx, int cy) {
    auto plot = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        // A pivot may lie at or beyond the picture's edge, so the arms are clipped to the sheet.
        if (x < 0 || y < 0 || x >= sheet.width || y >= sheet.height) return;
        std::uint8_t* d = sheet.At(x, y);
        d[0] = r, d[1] = g, d[2] = b, d[3] = 255;
    };
    // Pass 0 lays down light arms three pixels thick, pass 1 the coloured one-pixel arms over
    // them. Both passes must stay separate, or the outline would cover parts of the cross.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = -5; i <= 5; ++i)
            for (int t = pass == 0 ? -1 : 0; t <= (pass == 0 ? 1 : 0); ++t) {
                std::uint8_t r = pass ? 0xE0 : 0xFF, g = pass ? 0x10 : 0xFF, b = pass ? 0x60 : 0xFF;
                plot(cx + i, cy + t, r, g, b);
                plot(cx + t, cy + i, r, g, b);
            }
}

}  // namespace

std::vector<fs::path> ContactSheet::Write(const fs::path& cookedDir, const fs::path& fontPath) {
    const fs::path indexPath = cookedDir / "art" / "index.json";
    // With exceptions switched off, bad JSON comes back as a discarded value and is reported below
    // as a CookError naming the index.
    nlohmann::json index = nlohmann::json::parse(CookFiles::Read(indexPath), nullptr, false);
    if (index.is_discarded() || !index.contains("atlases") || !index.contains("sprites"))
        throw CookError("read art index", indexPath.string(), "it is not an index written by artcook");

    // Pages keep the order of the index, because a sprite's "atlas" is a position in this list.
    std::vector<Image> pages;
    for (const auto& name : index["atlases"])
        pages.push_back(Image::LoadPng(cookedDir / "art" / name.get<std::string>()));

    std::map<std::string, std::vector<Entry>> groups;
    for (auto it = index["sprites"].begin(); it != index["sprites"].end(); ++it) {
        const auto& s = it.value();
        // at() and the conversions throw on a missing or mistyped field; the handler adds the
        // sprite's name. The CookError thrown inside is not a JSON exception and passes through
        // unchanged.
        try {
            Entry e{"",        s.at("atlas"), s.at("x"),        s.at("y"),
                    s.at("w"), s.at("h"),     s.at("pivot")[0], s.at("pivot")[1]};
            // An untrimmed sprite is its own whole picture, with offsets of 0.
            e.wholeW = e.w, e.wholeH = e.h;
            if (s.contains("trim")) {
                const auto& t = s["trim"];
                e.left = t.at(0), e.top = t.at(1);
                e.wholeW = t.at(2), e.wholeH = t.at(3);
            }
            if (e.atlas < 0 || e.atlas >= static_cast<int>(pages.size()) || e.x < 0 || e.y < 0 ||
                e.x + e.w > pages[e.atlas].width || e.y + e.h > pages[e.atlas].height)
                throw CookError("read art index", indexPath.string(),
                                "sprite " + it.key() + " lies outside its atlas");
            // "art/candy/blue" → group "candy", name "blue"; pictures right under art/ form group "art".
            const std::string& id = it.key();
            std::string rest = id.rfind("art/", 0) == 0 ? id.substr(4) : id;
            size_t slash = rest.find('/');
            // Only the first slash splits, so "art/candy/big/blue" is named "big/blue" in group
            // "candy".
            std::string group = slash == std::string::npos ? "art" : rest.substr(0, slash);
            e.name = slash == std::string::npos ? rest : rest.substr(slash + 1);
            groups[group].push_back(e);
        } catch (const nlohmann::json::exception& ex) {
            throw CookError("read art index", indexPath.string(), "sprite " + it.key() + ": " + ex.what());
        }
    }

    std::unique_ptr<LabelFont> font;
    if (!fontPath.empty()) font = std::make_unique<LabelFont>(fontPath, 15.0f);
    const int labelH = font ? font->Height() + 4 : 0;

    std::vector<fs::path> written;
    for (auto& [group, entries] : groups) {
        // Shelf layout in name order; the shelf width keeps the sheet roughly square.
        std::vector<Cell> cells;
        double area = 0;
        int widest = 0;
        for (const Entry& e : entries) {
            Cell c{&e};
            c.w = std::max(e.wholeW, font ? font->Width(e.name) : 0) + 2 * kMargin;
            c.h = e.wholeH + 2 * kMargin + labelH;
            area += static_cast<double>(c.w) * c.h;
            widest = std::max(widest, c.w);
            cells.push_back(c);
        }
        // Four cells of 300 x 300 have an area of 360000, so the shelf is about 690 wide and holds
        // two per row. Including the widest cell ensures that each one fits on a shelf.
        const int shelf = std::max({widest, 480, static_cast<int>(std::sqrt(area) * 1.15)});
        int x = 0, y = 0, rowH = 0, sheetW = 0;
        for (Cell& c : cells) {
            // y must take the finished row's height before rowH is cleared.
            if (x > 0 && x + c.w > shelf) x = 0, y += rowH, rowH = 0;
            c.x = x, c.y = y;
            x += c.w;
            rowH = std::max(rowH, c.h);
            sheetW = std::max(sheetW, x);
        }
        // y counts only finished rows, so the last row's height is added. sheetW is the width
        // really used, which may be less than the shelf.
        Image sheet(sheetW, y + rowH);
        Fill(sheet, 0, 0, sheet.width, sheet.height, false);
        for (const Cell& c : cells) {
            const Entry& e = *c.entry;
            // Centres the whole picture, not the trimmed region; the region then goes to its
            // offset inside it, so the trimmed margins stay visible.
            int px = c.x + (c.w - e.wholeW) / 2, py = c.y + kMargin;
            Fill(sheet, c.x + 2, c.y + 2, c.w - 4, c.h - 4 - labelH, true);
            Composite(sheet, pages[e.atlas], e, px + e.left, py + e.top);
            // The pivot is normalised from the bottom left; the sheet's rows run from the top.
            PivotCross(sheet, px + static_cast<int>(std::lround(e.pivotX * e.wholeW)),
                       py + static_cast<int>(std::lround((1 - e.pivotY) * e.wholeH)));
            // The label strip starts exactly where the checker ends, at c.y + c.h - labelH - 2.
            if (font)
                font->Draw(sheet, c.x + (c.w - font->Width(e.name)) / 2, c.y + c.h - labelH - 2, e.name,
                           kLabelColour);
        }
        fs::path out = cookedDir / "contact" / (group + ".png");
        sheet.SavePng(out);
        written.push_back(out);
    }
    return written;
}
