// Loads every scene, template and data asset under the real content/, so broken content fails ./test.
// Every failure is reported, not only the first.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentJson.h"
#include "platform/content/Prefab.h"
#include "platform/content/SceneFile.h"
#include "platform/core/TypeInfo.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {
const fs::path kContent = fs::path(MAKEOVER_SOURCE_DIR) / "content";

// Ids of the .json files below content/<folder>, sorted: "templates/piece", "data/days/day_01".
std::vector<std::string> IdsUnder(const std::string& folder) {
    std::vector<std::string> ids;
    std::error_code ec;
    fs::path dir = kContent / folder;
    if (!fs::is_directory(dir, ec)) return ids;
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        fs::path relative = fs::relative(entry.path(), kContent).replace_extension();
        ids.push_back(relative.generic_string());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The data file's type when it names one that no linked code registers (its loader is missing).
std::string UnregisteredType(const std::string& id) {
    Json doc;
    std::string why;
    if (!ContentJson::ReadFile(kContent / (id + ".json"), doc, why) || !doc.is_object()) return {};
    auto type = doc.find("type");
    if (type == doc.end() || !type->is_string()) return {};
    return TypeRegistry::Find(type->get<std::string>()) ? std::string() : type->get<std::string>();
}

struct Checked {
    std::vector<std::string> failures;
    std::vector<std::string> skipped;
    int loaded = 0;
};

void CheckAsset(std::type_index type, const std::string& id, Checked& out) {
    TestWorld w;
    AssetDatabase& db = AssetDatabase::Of(w.world());
    db.SetRoots(kContent, fs::path(MAKEOVER_BINARY_DIR) / "cooked");
    std::string why;
    if (db.TryLoad(type, id, why)) {
        ++out.loaded;
    } else {
        out.failures.push_back(db.FailureMessage(type, id, why));
    }
}
}  // namespace

TEST(ContentFilesTest, EveryFileUnderContentLoads) {
    Checked checked;
    for (const std::string& id : IdsUnder("scenes")) {
        TestWorld w;
        AssetDatabase::Of(w.world()).SetRoots(kContent, fs::path(MAKEOVER_BINARY_DIR) / "cooked");
        std::string message;
        if (SceneFile::Check(w.world(), id.substr(std::string("scenes/").size()), message)) {
            ++checked.loaded;
        } else {
            checked.failures.push_back(message);
        }
    }
    for (const std::string& id : IdsUnder("templates")) CheckAsset(typeid(Prefab), id, checked);
    for (const std::string& id : IdsUnder("data")) {
        std::string type = UnregisteredType(id);
        if (!type.empty()) {
            checked.skipped.push_back(id + " (" + type + " is not linked)");
            continue;
        }
        CheckAsset(typeid(Asset), id, checked);
    }
    for (const std::string& failure : checked.failures) ADD_FAILURE() << failure;
    std::cout << "content: " << checked.loaded << " loaded, " << checked.failures.size() << " failed, "
              << checked.skipped.size() << " skipped\n";
    for (const std::string& s : checked.skipped) std::cout << "  skipped " << s << "\n";
}
