// The catalogue's lookups over a small set of days built here, with the unlock flags and price
// overrides read from and written to the store.
#include <gtest/gtest.h>

#include <memory>

#include "core/DataManager.h"
#include "core/ItemTypeHelper.h"
#include "platform/core/GameObject.h"
#include "platform/store/Prefs.h"
#include "tests/core/CatalogueParts.h"
#include "tests/support/TestWorld.h"

namespace {
// Day 0: HAIR (items 0 free, 3 for 120), FACE_CLEAR, SHOE (item 3 for 90).
// Day 1: COUCH and the very same SHOE record as day 0.
// Day 2: a second HAIR record (item 4 for 150). Day 3: no entries.
struct Catalogue {
    TestWorld w;
    DataManager* data = nullptr;
    // The records are kept as fields so that tests can check by pointer that a lookup returns the
    // very same object, not an equal one.
    std::shared_ptr<ItemTypeData> hair0 = NewItemType(ItemType::HAIR),
                                  faceClear = NewItemType(ItemType::FACE_CLEAR),
                                  shoe = NewItemType(ItemType::SHOE), couch = NewItemType(ItemType::COUCH),
                                  hair2 = NewItemType(ItemType::HAIR, 24);
    std::shared_ptr<ItemData> hairItem0 = NewItem(ItemType::HAIR, 0, 0),
                              hairItem3 = NewItem(ItemType::HAIR, 3, 120),
                              shoeItem3 = NewItem(ItemType::SHOE, 3, 90),
                              couchItem0 = NewItem(ItemType::COUCH, 0, 200),
                              hairItem4 = NewItem(ItemType::HAIR, 4, 150);

    Catalogue() {
        DataManager::Instance.Reset();
        GameObject* object = GameObject::New("DataManager");
        object->SetActive(false);  // the scene sets the fields before the component wakes
        data = object->AddComponent<DataManager>();
        // `shoe` and `shoeItem3` are put into two days as the same pointers, so a refresh made for
        // one day shows in the other.
        data->LevelDatas = {Day({{hair0, {hairItem0, hairItem3}}, {faceClear, {}}, {shoe, {shoeItem3}}}),
                            Day({{couch, {couchItem0}}, {shoe, {shoeItem3}}}), Day({{hair2, {hairItem4}}}),
                            Day({})};
        // Waking must replace the 7 with the day's position; a day left at 7 would use the wrong
        // unlock keys.
        for (auto& day : data->LevelDatas) day->LevelIndex = 7;  // authored values are ignored
        object->SetActive(true);
    }
    static std::shared_ptr<LevelData> Day(std::vector<LevelItem> entries) {
        auto day = std::make_shared<LevelData>();
        day->LevelItems = std::move(entries);
        return day;
    }
    // The index is not checked and must be 0 to 3.
    LevelData& day(int index) { return *data->LevelDatas[index]; }
};
}  // namespace

TEST(CatalogueTest, CreationPublishesTheInstanceAndNumbersTheDays) {
    Catalogue c;
    EXPECT_EQ(DataManager::Instance.Get(), c.data);
    ASSERT_EQ(c.data->LevelDataCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c.day(i).LevelIndex, i);
    struct Case {
        int index;
        bool found;
    };
    // Both ends and the first index past each are tried: -1 and 4 must give null and not read
    // outside the list.
    for (Case k : {Case{-1, false}, Case{0, true}, Case{3, true}, Case{4, false}}) {
        EXPECT_EQ(c.data->GetLevelData(k.index) != nullptr, k.found) << "index " << k.index;
    }
    EXPECT_EQ(c.data->GetLevelData(2), c.data->LevelDatas[2]);
}

TEST(CatalogueTest, FreshInstallHasNothingUnlockedAndAuthoredPrices) {
    Catalogue c;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(c.day(i).IsLevelCompleted()) << "day " << i;
    // With no entry left to unlock, an empty day counts as completed from the start.
    EXPECT_TRUE(c.day(3).IsLevelCompleted());  // a day without entries
    for (const auto& type : c.data->GetAllItemTypeData()) EXPECT_FALSE(type->IsUnlock);
    auto hair = c.data->GetItemDatas(ItemType::HAIR);
    ASSERT_EQ(hair.size(), 3u);
    // Items are joined day by day, so position 1 is item 3 of day 0 and position 2 is item 4 of
    // day 2.
    EXPECT_EQ(hair[1]->Price, 120);
    EXPECT_EQ(hair[2]->Price, 150);
    EXPECT_FALSE(Prefs::HasKey("PriceHAIR_index_3"));  // reads never create keys
    EXPECT_FALSE(Prefs::HasKey("level_0_index_0"));
}

TEST(CatalogueTest, BuyingStoresAZeroPriceForThatItemOnly) {
    Catalogue c;
    c.day(0).UnlockItem(ItemType::HAIR, 3);
    // The default of -1 tells a stored zero from a missing key. The key carries the item's own
    // index, 3, although the item stands at position 1 in its row.
    EXPECT_EQ(Prefs::GetInt("PriceHAIR_index_3", -1), 0);
    EXPECT_EQ(c.hairItem3->Price, 120);  // the cache follows at the next read of the row
    // Reading the row brings the stored price into the shared records, which is why hairItem3
    // changes from 120 to 0 only now.
    auto hair = c.day(0).GetItemDatas(ItemType::HAIR);
    ASSERT_EQ(hair.size(), 2u);
    EXPECT_EQ(hair[0]->Price, 0);
    EXPECT_EQ(hair[1], c.hairItem3);
    EXPECT_EQ(hair[1]->Price, 0);
    EXPECT_EQ(c.day(0).GetItemDatas(ItemType::SHOE)[0]->Price, 90);  // same index, other type

    // No such item, no such entry: nothing stored.
    c.day(0).UnlockItem(ItemType::HAIR, 4);
    // COUCH 0 exists on day 1 and HAIR 4 on day 2, so these calls show that a day unlocks only
    // what it offers itself.
    c.day(0).UnlockItem(ItemType::COUCH, 0);
    EXPECT_FALSE(Prefs::HasKey("PriceHAIR_index_4"));
    EXPECT_FALSE(Prefs::HasKey("PriceCOUCH_index_0"));
    EXPECT_TRUE(c.day(0).GetItemDatas(ItemType::COUCH).empty());

    // Any stored override is the price, bought or not.
    Prefs::SetInt("PriceCOUCH_index_0", 55);
    // The stored 55 replaces the authored 200, which shows that an override need not be zero.
    EXPECT_EQ(c.data->GetItemData(ItemType::COUCH, 0)->Price, 55);
}

TEST(CatalogueTest, UnlockedTypeShowsAtTheNextRefreshWhileCompletionSeesItAtOnce) {
    Catalogue c;
    c.day(0).UnlockItemType(ItemType::FACE_CLEAR);
    // The key is made of the day's number and the entry's position: FACE_CLEAR is the second entry
    // of day 0, hence index 1.
    EXPECT_EQ(Prefs::GetInt("level_0_index_1"), 1);
    // Looking up one type on a day returns the cached record without a refresh, so the flag is
    // still false.
    EXPECT_FALSE(c.day(0).GetItemTypeData(ItemType::FACE_CLEAR)->IsUnlock);
    c.day(0).UnlockItemType(ItemType::HAIR);
    c.day(0).UnlockItemType(ItemType::COUCH);  // not offered on day 0: nothing stored
    // Day 0 uses the indexes 0 to 2, so 3 is where an entry wrongly added for COUCH would land.
    EXPECT_FALSE(Prefs::HasKey("level_0_index_3"));
    // SHOE, at index 2, has no flag yet, and a single locked entry keeps the day open.
    EXPECT_FALSE(c.day(0).IsLevelCompleted());
    Prefs::SetInt("level_0_index_2", 5);  // any non-zero flag counts
    EXPECT_TRUE(c.day(0).IsLevelCompleted());
    // Checking completion reads the store but leaves the cached flags alone.
    EXPECT_FALSE(c.faceClear->IsUnlock);

    // Listing the day's types is what refreshes the flags, so all three turn true here.
    auto types = c.day(0).GetItemTypeDatas();
    ASSERT_EQ(types.size(), 3u);
    EXPECT_EQ(types[1], c.faceClear);
    for (const auto& type : types) EXPECT_TRUE(type->IsUnlock);
    EXPECT_EQ(c.day(0).GetItemTypeData(ItemType::SKIRT), nullptr);
}

TEST(CatalogueTest, TypeOnSeveralDaysAnswersWithTheEarliestAndListsEveryDaysItems) {
    Catalogue c;
    Prefs::SetInt("level_2_index_0", 1);  // day 2's HAIR won, day 0's not
    auto hair = c.data->GetItemTypeData(ItemType::HAIR);
    EXPECT_EQ(hair, c.hair0);
    EXPECT_FALSE(hair->IsUnlock);
    EXPECT_TRUE(c.hair2->IsUnlock);

    auto items = c.data->GetItemDatas(ItemType::HAIR);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], c.hairItem0);
    EXPECT_EQ(items[1], c.hairItem3);
    EXPECT_EQ(items[2], c.hairItem4);
    EXPECT_EQ(c.data->GetItemData(ItemType::HAIR, 4), c.hairItem4);
    EXPECT_EQ(c.data->GetItemData(ItemType::HAIR, 1), nullptr);
    EXPECT_EQ(c.data->GetItemTypeData(ItemType::WINDOW), nullptr);

    // One record on two days: listed once per day, and the later day's refresh decides its flag.
    auto all = c.data->GetAllItemTypeData();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[2], c.shoe);
    EXPECT_EQ(all[4], c.shoe);
    Prefs::SetInt("level_0_index_2", 1);
    EXPECT_FALSE(c.data->GetItemTypeData(ItemType::SHOE)->IsUnlock);
    Prefs::SetInt("level_1_index_1", 1);
    EXPECT_TRUE(c.data->GetItemTypeData(ItemType::SHOE)->IsUnlock);
    // Its items, offered again on the later day, are in the row once.
    EXPECT_EQ(c.data->GetItemDatas(ItemType::SHOE).size(), 1u);
}

TEST(CatalogueTest, StreamLookupTakesTheFirstOfItsKind) {
    Catalogue c;
    auto salsa = std::make_shared<StreamData>(), salsaAgain = std::make_shared<StreamData>();
    salsa->StreamType = salsaAgain->StreamType = StreamType::SALSA_DANCING;
    // The list is assigned after the component woke, so the lookup has to search it at the time of
    // the call.
    c.data->StreamDatas = {salsa, salsaAgain};
    EXPECT_EQ(c.data->GetStreamData(StreamType::SALSA_DANCING), salsa);
    EXPECT_EQ(c.data->GetStreamData(StreamType::RUMBA_DANCING), nullptr);
}

TEST(ItemTypeHelperTest, RoomTypesAndCleaningJobs) {
    using T = ItemType;
    struct Case {
        T type;
        bool player;
        bool clear;
    };
    // The two answers are independent: FACE_CLEAR and CLOTH_CLEAR are both player types and
    // cleaning jobs, while ROOM_CLEAR is a cleaning job for the room.
    for (Case k : {Case{T::NONE, true, false}, Case{T::FACE, true, false}, Case{T::HAIR, true, false},
                   Case{T::HOODIE, true, false}, Case{T::SKIRT, true, false}, Case{T::SHIRT, true, false},
                   Case{T::SHORT, true, false}, Case{T::SHOE, true, false}, Case{T::DRESSER, false, false},
                   Case{T::WINDOW, false, false}, Case{T::COUCH, false, false}, Case{T::LIGHT, false, false},
                   Case{T::WALLART, false, false}, Case{T::ROOM_CLEAR, false, true},
                   Case{T::FACE_CLEAR, true, true}, Case{T::CLOTH_CLEAR, true, true}}) {
        EXPECT_EQ(ItemTypeHelper::IsPlayerType(k.type), k.player) << ToString(k.type);
        EXPECT_EQ(ItemTypeHelper::IsItemClearType(k.type), k.clear) << ToString(k.type);
    }
    // Vectors are compared in order, so the sequence is checked as well as the members. NONE
    // passes as a player type above but must not be listed here.
    EXPECT_EQ(ItemTypeHelper::GetItemTypes(),
              (std::vector<T>{T::SHORT, T::FACE, T::HAIR, T::SKIRT, T::SHIRT, T::HOODIE, T::SHOE,
                              T::CLOTH_CLEAR, T::FACE_CLEAR}));
    EXPECT_EQ(ItemTypeHelper::GetItemTypes(false),
              (std::vector<T>{T::DRESSER, T::COUCH, T::LIGHT, T::WALLART, T::WINDOW, T::ROOM_CLEAR}));
}
