/*
 * Walks the content folder and tries to load each .json file under scenes, templates, data and
 * levels, counting successes and collecting a message for each failure. Files become sorted ids,
 * and each id goes through one shared helper that builds a new world, so a failure in one cannot
 * affect the next.
 */
#include "tests/platform/content/ContentCheck.h"

#include <algorithm>

#include "platform/content/AssetDatabase.h"
#include "platform/content/Prefab.h"
#include "platform/content/SceneFile.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {
// Ids of the .json files below <content>/<folder>, sorted: "templates/piece", "data/days/day_01".
std::vector<std::string> IdsUnder(const fs::path& content, const std::string& folder) {
    std::vector<std::string> ids;
    std::error_code ec;
    // A missing folder counts as empty, so content without levels, say, is not a failure.
    if (!fs::is_directory(content / folder, ec)) return ids;
    for (const auto& entry : fs::recursive_directory_iterator(content / folder, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // The path is made relative to the content root and loses its extension:
        // data/days/day_01.json becomes "data/days/day_01".
        ids.push_back(fs::relative(entry.path(), content).replace_extension().generic_string());
    }
    // Directory iteration has no set order; sorting keeps the list of failures the same from run
    // to run.
    std::sort(ids.begin(), ids.end());
    return ids;
}
}  // namespace

ContentCheck CheckContentFolder(const fs::path& content, const fs::path& cooked) {
    ContentCheck out;
    auto check = [&](const std::string& id, auto&& load) {
        TestWorld w;
        AssetDatabase& db = AssetDatabase::Of(w.world());
        db.SetRoots(content, cooked);
        std::string message;
        if (load(w.world(), db, message)) {
            ++out.loaded;
        } else {
            out.failures.push_back(message.empty() ? "Failed to load '" + id + "': no reason given."
                                                   : message);
        }
    };
    for (const std::string& id : IdsUnder(content, "scenes")) {
        check(id, [&](World& world, AssetDatabase&, std::string& message) {
            // SceneFile::Check takes a scene's name, not its id, so "scenes/Good" is passed as
            // "Good".
            return SceneFile::Check(world, id.substr(std::string("scenes/").size()), message);
        });
    }
    // Templates and data assets load by id, as the scenes refer to them; a data file names its type.
    auto asset = [&](std::type_index type, const std::string& id) {
        check(id, [&](World&, AssetDatabase& db, std::string& message) {
            std::string why;
            // TryLoad gives only the bare reason; FailureMessage adds the file and the kind of
            // asset to it.
            if (db.TryLoad(type, id, why)) return true;
            message = db.FailureMessage(type, id, why);
            return false;
        });
    };
    for (const std::string& id : IdsUnder(content, "templates")) asset(typeid(Prefab), id);
    // Board layouts are data assets kept in their own folder.
    for (const char* folder : {"data", "levels"}) {
        // Asking for the base type Asset lets each file decide its own type.
        for (const std::string& id : IdsUnder(content, folder)) asset(typeid(Asset), id);
    }
    return out;
}
