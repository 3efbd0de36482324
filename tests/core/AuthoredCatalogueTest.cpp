// The authored catalogue under content/data, loaded the way the scene loads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "core/CameraViewData.h"
#include "core/DataManager.h"
#include "core/ItemTypeHelper.h"
#include "platform/content/AssetDatabase.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {
// Both tests check the real authored assets through a DataManager filled by this fixture. The
// constructor points the asset database at the content and cooked folders, creates the manager on
// an inactive object, loads days, streams and default items into its lists, and only then
// activates it. The first test walks the days and the items they offer, and the second covers
// defaults, streams and camera views. Records are shared pointers, so several checks compare
// identity and not just content.
struct Authored {
    TestWorld w;
    AssetDatabase& db = AssetDatabase::Of(w.world());
    DataManager* data = nullptr;

    Authored() {
        db.SetRoots(fs::path(MAKEOVER_SOURCE_DIR) / "content", fs::path(MAKEOVER_BINARY_DIR) / "cooked");
        // Instance is static and may still hold the manager of an earlier test in the same
        // process, so it is cleared before a new one is made.
        DataManager::Instance.Reset();
        GameObject* object = GameObject::New("DataManager");
        // The object stays inactive until line-up of the lists is done, so whatever activation
        // starts finds them complete.
        object->SetActive(false);
        data = object->AddComponent<DataManager>();
        // A day's number is its position in this list, so the sorted order of the file names
        // decides which day is which.
        for (const std::string& id : Ids("data/days")) data->LevelDatas.push_back(db.Load<LevelData>(id));
        for (const std::string& id : Ids("data/streams"))
            data->StreamDatas.push_back(db.Load<StreamData>(id));
        for (const char* id :
             {"data/items/face/face_0", "data/items/shirt/shirt_dirty", "data/items/short/shorts_dirty"})
            data->DefaultItemData.push_back(db.Load<ItemData>(id));
        object->SetActive(true);
    }
    // The ids of the files in one folder, in name order (day_00, day_01, ...).
    std::vector<std::string> Ids(const std::string& folder) {
        std::vector<std::string> ids;
        for (const auto& entry : fs::directory_iterator(db.contentDir() / folder))
            ids.push_back(folder + "/" + entry.path().stem().string());
        // Directory iteration has no promised order. The sort is by text, so numbers in names need
        // leading zeros: day_10 would come before day_2.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};
}  // namespace

TEST(AuthoredCatalogueTest, DaysOfferEveryTypeWithItemsOfThatTypeAndOneRecordPerItem) {
    Authored a;
    ASSERT_GE(a.data->LevelDataCount(), 6);
    std::set<ItemType> offered;
    // Kept across all days, so an item offered again on a later day is compared with the record
    // that was seen first.
    std::map<std::pair<ItemType, int>, std::shared_ptr<ItemData>> items;
    for (int day = 0; day < a.data->LevelDataCount(); ++day) {
        auto level = a.data->GetLevelData(day);
        ASSERT_NE(level, nullptr) << "day " << day;
        EXPECT_GE(level->LevelItems.size(), 2u) << "day " << day;
        EXPECT_LE(level->LevelItems.size(), 4u) << "day " << day;
        EXPECT_FALSE(level->IsLevelCompleted());
        for (const LevelItem& entry : level->LevelItems) {
            ASSERT_NE(entry.ItemTypeData, nullptr) << "day " << day;
            const ItemTypeData& type = *entry.ItemTypeData;
            const std::string where = "day " + std::to_string(day) + " " + ToString(type.ItemType);
            offered.insert(type.ItemType);
            EXPECT_FALSE(type.ItemName.empty()) << where;
            EXPECT_NE(type.Icon, nullptr) << where;
            EXPECT_GE(static_cast<int>(type.DotType), 1) << where;  // a candy colour
            EXPECT_LE(static_cast<int>(type.DotType), 6) << where;
            EXPECT_GT(type.Price, 0) << where;
            if (type.IsMergeGameMode) {
                EXPECT_FALSE(ItemTypeHelper::IsPlayerType(type.ItemType)) << where;
                // The comparison relies on the order of the enum: GLOVES and the values after it
                // are accepted, those before it are not.
                EXPECT_GE(static_cast<int>(type.MergeType), static_cast<int>(MergeType::GLOVES)) << where;
            }
            // The equality checks both directions: a clear type must list no items, and any other
            // type must list at least one.
            EXPECT_EQ(entry.ItemDatas.empty(), ItemTypeHelper::IsItemClearType(type.ItemType)) << where;
            for (const auto& item : entry.ItemDatas) {
                ASSERT_NE(item, nullptr) << where;
                EXPECT_EQ(item->ItemType, type.ItemType) << where;
                EXPECT_NE(item->Icon, nullptr) << where;
                // A later day may offer a look again, but as the same record.
                const auto [at, first] = items.emplace(std::pair{item->ItemType, item->ItemIndex}, item);
                // When the key is already taken, emplace changes nothing and returns the earlier
                // entry. The pointers are then compared, so a second file with identical content
                // and the same index still fails.
                EXPECT_TRUE(first || at->second == item)
                    << where << " offers a second record of item " << item->ItemIndex;
            }
            // Each new type starts with a free item, so no day needs coins to dress up.
            if (!entry.ItemDatas.empty() && a.data->GetItemTypeData(type.ItemType) == entry.ItemTypeData) {
                // Only the entry whose type record is the one GetItemTypeData returns is held to
                // this. Another record of the same type may start with a priced item.
                EXPECT_EQ(entry.ItemDatas[0]->Price, 0) << where;
            }
        }
    }
    // Values 1 to 15 must each turn up on at least one day, not on every day.
    for (int v = 1; v <= 15; ++v) EXPECT_TRUE(offered.count(static_cast<ItemType>(v))) << v;

    // A record named by a day is the asset itself: loading it by id gives the same object.
    auto hair0 = a.db.Load<ItemData>("data/items/hair/hair_0");
    EXPECT_EQ(a.data->GetItemData(ItemType::HAIR, 0), hair0);
    // The unlock goes through day 0, yet the price is then read through the manager and the
    // database. Both see 0 only if all three share one record.
    a.data->GetLevelData(0)->UnlockItem(ItemType::HAIR, 1);
    EXPECT_EQ(a.data->GetItemData(ItemType::HAIR, 1)->Price, 0);
    EXPECT_EQ(a.db.Load<ItemData>("data/items/hair/hair_1")->Price, 0);
}

TEST(AuthoredCatalogueTest, DefaultsStreamsAndCameraPlacements) {
    Authored a;
    std::vector<ItemType> defaults;
    for (const auto& item : a.data->DefaultItemData) defaults.push_back(item->ItemType);
    EXPECT_EQ(defaults, (std::vector<ItemType>{ItemType::FACE, ItemType::SHIRT, ItemType::SHORT}));

    ASSERT_EQ(a.data->StreamDatas.size(), 4u);
    // With exactly four streams loaded, finding one for each value from 1 to 4 also rules out
    // duplicates.
    for (int v = 1; v <= 4; ++v) {
        auto stream = a.data->GetStreamData(static_cast<StreamType>(v));
        ASSERT_NE(stream, nullptr) << v;
        // The two fields are compared by name, so the enumerators of both must be spelled alike.
        EXPECT_EQ(ToString(stream->AnimationType),
                  ToString(stream->StreamType));  // she dances the stream's dance
        EXPECT_FALSE(stream->StreamName.empty());
        EXPECT_NE(stream->Icon, nullptr);
    }

    std::set<ViewType> views;
    for (const auto& entry : fs::directory_iterator(a.db.contentDir() / "data/camera")) {
        auto view = a.db.Load<CameraViewData>("data/camera/" + entry.path().stem().string());
        ASSERT_NE(view, nullptr) << entry.path();
        EXPECT_GT(view->FieldOfView, 10);
        EXPECT_LT(view->FieldOfView, 120);
        views.insert(view->ViewType);
    }
    // Each listed view needs at least one file. Files may share a view or add others, since the
    // set only records which views were seen.
    for (ViewType asked :
         {ViewType::FACE, ViewType::BODY, ViewType::FOOT, ViewType::PUZZLE, ViewType::ROOM, ViewType::COUCH,
          ViewType::DRESSER, ViewType::WINDOW, ViewType::WALLART, ViewType::MERGE})
        EXPECT_TRUE(views.count(asked)) << ToString(asked);
}
