/*
 * Moves painted layouts between a painter and the JSON files under content/. A name passes
 * NameProblem before a file is opened or written, and SavePath joined with the name gives the
 * asset id. Open loads through a database of its own and changes the painter only once the layout
 * is there. Save turns the cells into text, writes that beside the target and renames it into
 * place. The kinds, cells and layout type come from the virtual methods of each puzzle's painter.
 */
#include "painter/GridPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentJson.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

// The fields every puzzle's painter shares; each one registers its own kind and layout fields.
MAKEOVER_COMPONENT(GridPainter, Component) {
    type.Field("ROW", &GridPainter::ROW)
        .Field("COL", &GridPainter::COL)
        .Field("SIZE", &GridPainter::SIZE)
        .Field("levelName", &GridPainter::levelName)
        .Field("SavePath", &GridPainter::SavePath)
        .Field("LockInspector", &GridPainter::LockInspector)
        .Field("LockMessage", &GridPainter::LockMessage)
        .Method("Init", &GridPainter::Init);
}

namespace fs = std::filesystem;

std::string PainterNumber(float value) {
    // Four decimals are plenty for places and colours, and keep the file readable.
    double rounded = std::round(static_cast<double>(value) * 10000.0) / 10000.0;
    if (rounded == 0) rounded = 0;  // no "-0"
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", rounded);
    std::string s = text;
    // The decimal point stops the stripping, so whole numbers keep their own zeros: "1.5000"
    // becomes "1.5", and "10.0000" becomes "10." and then "10".
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

namespace {
// Asked of the current world on each call instead of being kept, so the painter does not hold a
// database of a world that is gone.
AssetDatabase& Database() {
    return AssetDatabase::Of(World::Current());
}

// The least depth a path reaches part by part: below 0 when its ".." climb above where it starts.
int LowestDepth(const std::string& path) {
    // "a/../../b" walks through 1, 0, -1 and 0 and gives -1. The lowest point is kept because the
    // final depth of 0 would hide the climb.
    int depth = 0, lowest = 0;
    for (size_t at = 0; at <= path.size();) {
        // Without a further slash, find returns npos and min turns it into the path's end; the
        // step to end + 1 then passes the size and ends the loop.
        const size_t end = std::min(path.find('/', at), path.size());
        const std::string part = path.substr(at, end - at);
        depth += part == ".." ? -1 : (part.empty() || part == "." ? 0 : 1);
        lowest = std::min(lowest, depth);
        at = end + 1;
    }
    return lowest;
}

std::string JoinId(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder + (folder.back() == '/' ? "" : "/") + name;
}
}  // namespace

vec3 GridPainter::CellPosition(int x, int y) const {
    const vec3 board = transform()->position();
    return {board.x + SIZE * static_cast<float>(x) - SIZE * static_cast<float>(ROW) * 0.5f,
            board.y + SIZE * 0.5f + SIZE * static_cast<float>(y) - SIZE * static_cast<float>(COL) * 0.5f,
            board.z};
}

std::string GridPainter::LayoutId() const {
    return JoinId(SavePath, levelName);
}

std::string GridPainter::NameProblem(const std::string& name) const {
    if (name.empty()) return "the layout has no name";
    for (char c : name) {
        // Spelled-out ASCII ranges, so the answer does not change with the locale.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-' || c == '/' || c == '.';
        if (!plain) return "'" + name + "' may hold only letters, digits, '_', '-', '.' and '/'";
    }
    if (name.front() == '/') return "'" + name + "' would leave content/";
    // This test decides; the depths below only choose the wording. With SavePath "a/b", the name
    // "../../../x" sinks to -1 and would leave content/, while "../x" stays at 1 or above after
    // the join but sinks to -1 on its own, so it would leave the folder.
    if (AssetDatabase::IsSafeId(JoinId(SavePath, name))) return {};
    // Say where it would lead: out of content/, out of the puzzle's folder, or nowhere plain.
    if (LowestDepth(JoinId(SavePath, name)) < 0) return "'" + name + "' would leave content/";
    const std::string folder = SavePath.empty() ? "content/" : "content/" + SavePath + "/";
    if (LowestDepth(name) < 0) return "'" + name + "' would leave " + folder;
    return "'" + name + "' is not a plain name inside " + folder + " (no '..', '.' or empty parts)";
}

bool GridPainter::LayoutExists() const {
    if (!NameProblem(levelName).empty()) return false;
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as absent instead of throwing.
    return fs::exists(Database().ContentPath(LayoutId(), ".json"), ec);
}

std::vector<std::string> GridPainter::LayoutNames() const {
    std::vector<std::string> names;
    if (!AssetDatabase::IsSafeId(SavePath)) return names;
    const std::string type = AssetDatabase::TypeName(LayoutType());
    std::error_code ec;
    // A folder that is missing or cannot be opened sets ec and yields the end iterator, so the
    // list comes back empty.
    for (const auto& entry : fs::directory_iterator(Database().ContentPath(SavePath, ""), ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        Json doc;
        std::string why;
        // Themes and other assets share the folder; only this puzzle's layouts are listed.
        if (!ContentJson::ReadFile(entry.path(), doc, why) || !doc.is_object()) continue;
        auto t = doc.find("type");
        if (t != doc.end() && t->is_string() && t->get<std::string>() == type)
            names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool GridPainter::Open(const std::string& name, std::string& error) {
    if (std::string why = NameProblem(name); !why.empty()) {
        error = "Cannot load " + PuzzleName() + " layout: " + why + ".";
        return false;
    }
    const std::string id = JoinId(SavePath, name);
    // A fresh database: the file may have changed since the game's own loaded it.
    AssetDatabase& shared = Database();
    AssetDatabase db;
    // The same roots as the shared database, so the id leads to the same file.
    db.SetRoots(shared.contentDir(), shared.cookedDir());
    std::string why;
    std::shared_ptr<Asset> layout = db.TryLoad(LayoutType(), id, why);
    if (!layout) {
        error = "Cannot load " + PuzzleName() + " layout 'content/" + id + ".json': " + why + ".";
        return false;
    }
    // The painter's state first changes here, after each return for a bad name or a failed load.
    OpenLayout(layout);
    levelName = name;
    return true;
}

// Writes a drawing in comment lines and then the JSON. The drawing runs from the top row down, but
// the types array runs from the bottom row up, which is the index order y * ROW + x.
std::string GridPainter::LayoutText() const {
    // The legend wrapped into comment lines of about a hundred characters.
    std::string text;
    std::string line =
        "// " + std::to_string(ROW) + " across, " + std::to_string(COL) + " up. Drawn top row first:";
    const std::string legend = Legend() + ".";
    for (size_t at = 0; at < legend.size();) {
        size_t end = legend.find(' ', at);
        if (end == std::string::npos) end = legend.size();
        const std::string word = legend.substr(at, end - at);
        // The 1 stands for the joining space. A word is never split, so a single very long one may
        // still pass 100 characters.
        if (line.size() + 1 + word.size() > 100) {
            text += line + "\n";
            line = "//";
        }
        line += " " + word;
        at = end + 1;
    }
    text += line + "\n";
    for (int y = COL - 1; y >= 0; --y) {
        text += "//   ";
        for (int x = 0; x < ROW; ++x) text += KindLetter(KindAt(x, y));
        text += "\n";
    }
    text += "{\n  \"type\": \"" + AssetDatabase::TypeName(LayoutType()) + "\",\n";
    text += "  \"ROW\": " + std::to_string(ROW) + ",\n  \"COL\": " + std::to_string(COL) + ",\n";
    // These three are written only when they differ from their defaults, so a layout without them
    // does not gain them by being saved.
    if (Seed != 0) text += "  \"Seed\": " + std::to_string(Seed) + ",\n";
    if (ClosedChains) text += "  \"ClosedChains\": true,\n";
    if (Target > 0) text += "  \"Target\": " + std::to_string(Target) + ",\n";
    text += "  \"types\": [";
    bool first = true;
    for (int y = 0; y < COL; ++y) {
        for (int x = 0; x < ROW; ++x) {
            // KindAt gives -1 outside the array, and such a cell gets no entry. Because the very
            // first cell may be skipped too, the comma depends on `first` and not on x and y.
            if (KindAt(x, y) < 0) continue;
            text += std::string(first ? "" : ",") + "\n    " + CellJson(x, y);
            first = false;
        }
    }
    return text + "\n  ]\n}\n";
}

bool GridPainter::Save(bool overwrite, std::string& error) const {
    if (std::string why = NameProblem(levelName); !why.empty()) {
        error = "Cannot save " + PuzzleName() + " layout: " + why + ".";
        return false;
    }
    const std::string id = LayoutId();
    const fs::path file = Database().ContentPath(id, ".json");
    std::error_code ec;
    // Only an existing file stops the save here; the caller can ask the user and call again with
    // `overwrite` set.
    if (!overwrite && fs::exists(file, ec)) {
        error = "Not saved: 'content/" + id + ".json' exists; save again to replace it.";
        return false;
    }
    fs::create_directories(file.parent_path(), ec);
    // A link inside content/ may lead out of it: the painter writes only inside.
    const fs::path root = fs::weakly_canonical(Database().contentDir(), ec);
    const fs::path folder = fs::weakly_canonical(file.parent_path(), ec);
    // Compares whole path parts, and all of root must be used up. "/x/content2" therefore does not
    // pass for "/x/content", while that folder itself and those below it do.
    if (std::mismatch(root.begin(), root.end(), folder.begin(), folder.end()).first != root.end()) {
        error = "Cannot save 'content/" + id + ".json': its folder leads out of content/ to '" +
                folder.string() + "'.";
        return false;
    }
    // Written beside and moved in, so a failed write never leaves half a layout; a link left at
    // the partial name is removed, not followed.
    const fs::path partial = file.string() + ".partial";
    fs::remove(partial, ec);
    {
        // Binary mode keeps the line ends as "\n" on every platform. The enclosing block closes
        // the stream before the rename, which some systems refuse for an open file.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << LayoutText();
        // Flushing pushes the buffered text out, so a write error such as a full disk shows here,
        // while the old layout is still in place.
        if (!out.flush()) {
            error = "Cannot save 'content/" + id + ".json': the file cannot be written.";
            fs::remove(partial, ec);
            return false;
        }
    }
    // Both names are in one folder, so this is a plain rename that replaces an existing layout in
    // one step.
    fs::rename(partial, file, ec);
    if (ec) {
        // The message is built before the clean-up, because remove overwrites ec with its own
        // result.
        error = "Cannot save 'content/" + id + ".json': " + ec.message() + ".";
        fs::remove(partial, ec);
        return false;
    }
    return true;
}
