/*
 * Turns the screen shots in a folder into one contact sheet per window shape and saves the sheets
 * back into that folder. Shots are grouped by the shape in their file names; each group is then
 * sorted, halved in size, tiled on a grid and written before the next begins. Cells and labels are
 * matched by index, so the sort has to come before the images are loaded.
 */
#include "tools/contactsheet/ScreenSheet.h"

#include <algorithm>
#include <map>
#include <memory>
#include <regex>
#include <string>

#include "tools/contactsheet/LabelFont.h"
#include "tools/cookkit/CookError.h"
#include "tools/cookkit/Image.h"

namespace fs = std::filesystem;

namespace {
constexpr int kColumns = 6;
constexpr int kGap = 16;
const unsigned char kLabelColour[3] = {0x4A, 0x2F, 0x3F};

struct Shot {
    std::string screen;
    fs::path file;
    fs::file_time_type written;
};

// Half size, each pixel the mean of its four.
Image Half(const Image& full) {
    // An odd last row or column is dropped, which keeps 2 * x + 1 inside the full image: 1281 x
    // 720 becomes 640 x 360.
    Image half(full.width / 2, full.height / 2);
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x)
            for (int k = 0; k < 4; ++k) {
                const int sum = full.At(2 * x, 2 * y)[k] + full.At(2 * x + 1, 2 * y)[k] +
                                full.At(2 * x, 2 * y + 1)[k] + full.At(2 * x + 1, 2 * y + 1)[k];
                // Adding 2 rounds to the nearest value: 10, 11, 11 and 11 sum to 43 and give 45 /
                // 4 = 11, not 10.
                half.At(x, y)[k] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
    return half;
}
}  // namespace

std::vector<fs::path> ScreenSheet::Write(const fs::path& shots, const fs::path& font) {
    std::map<std::string, std::vector<Shot>> byShape;
    // The greedy (.+) lets a screen name hold underscores: layout_shop_menu_1280x720.png gives
    // "shop_menu" and "1280x720". Finished sheets begin with sheet_, so a second run does not take
    // them for shots.
    const std::regex name(R"(layout_(.+)_(\d+x\d+)\.png)");
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(shots, ec)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (!entry.is_regular_file() || !std::regex_match(file, m, name)) continue;
        byShape[m[2]].push_back({m[1], entry.path(), entry.last_write_time()});
    }
    // A folder that cannot be opened gives an empty loop, so this test must come before the one
    // for no shots.
    if (ec) throw CookError("read the screen shots", shots.string(), ec.message());
    if (byShape.empty())
        throw CookError("draw the screen sheets", shots.string(), "no layout_<screen>_<W>x<H>.png in it");
    std::unique_ptr<LabelFont> labels;
    if (!font.empty()) labels = std::make_unique<LabelFont>(font, 22.0f);
    const int labelHeight = labels ? labels->Height() + 6 : 0;

    std::vector<fs::path> written;
    for (auto& [shape, list] : byShape) {
        // The order the test wrote them in: the order a player meets the screens.
        std::sort(list.begin(), list.end(), [](const Shot& a, const Shot& b) {
            return a.written != b.written ? a.written < b.written : a.screen < b.screen;
        });
        std::vector<Image> cells;
        int cellW = 0, cellH = 0;
        for (const Shot& shot : list) {
            cells.push_back(Half(Image::LoadPng(shot.file)));
            cellW = std::max(cellW, cells.back().width);
            cellH = std::max(cellH, cells.back().height);
        }
        const int columns = std::min<int>(kColumns, static_cast<int>(cells.size()));
        // Rounds up: 8 cells in 6 columns need (8 + 5) / 6 = 2 rows.
        const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
        Image sheet(kGap + columns * (cellW + kGap), kGap + rows * (cellH + labelHeight + kGap));
        for (size_t i = 0; i < sheet.rgba.size(); ++i) sheet.rgba[i] = (i % 4 == 3) ? 255 : 0xF4;
        for (size_t i = 0; i < cells.size(); ++i) {
            const int x0 = kGap + static_cast<int>(i) % columns * (cellW + kGap);
            const int y0 = kGap + static_cast<int>(i) / columns * (cellH + labelHeight + kGap);
            const Image& cell = cells[i];
            for (int y = 0; y < cell.height; ++y)
                for (int x = 0; x < cell.width; ++x) {
                    const std::uint8_t* s = cell.At(x, y);
                    std::uint8_t* d = sheet.At(x0 + x, y0 + y);
                    // Only the colour is copied, so the sheet keeps its alpha of 255 even where a
                    // shot is transparent.
                    for (int k = 0; k < 3; ++k) d[k] = s[k];
                }
            // The 3 pixels here are half of the 6 added to labelHeight; the label follows its own
            // shot's height, not the tallest cell's.
            if (labels) labels->Draw(sheet, x0, y0 + cell.height + 3, list[i].screen, kLabelColour);
        }
        const fs::path out = shots / ("sheet_" + shape + ".png");
        sheet.SavePng(out);
        written.push_back(out);
    }
    return written;
}
