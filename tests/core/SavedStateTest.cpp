// The stored form of the saved state: keys built from parts, and the avatar and room records.
#include <gtest/gtest.h>

#include "core/PlayerItemData.h"
#include "core/RoomItemData.h"
#include "core/SaveKeys.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "tests/support/TestWorld.h"

// The expected text is spelled out because these names address values in the store: with another
// format, earlier saves would no longer be found under their keys.
TEST(SaveKeysTest, KeysJoinTheirPartsWithoutPadding) {
    EXPECT_EQ(SaveKeys::LevelUnlock(4, 2), "level_4_index_2");
    EXPECT_EQ(SaveKeys::LevelUnlock(12, 10), "level_12_index_10");
    EXPECT_EQ(SaveKeys::LevelUnlock(-1, 0), "level_-1_index_0");
    EXPECT_EQ(SaveKeys::ItemPrice(ItemType::SHOE, 0), "PriceSHOE_index_0");
    EXPECT_EQ(SaveKeys::ItemPrice(ItemType::CLOTH_CLEAR, 13), "PriceCLOTH_CLEAR_index_13");
}

// A member that nothing has set is -1. The comparison is on the whole text, so reordering members
// or adding spaces fails here too.
TEST(SavedRecordTest, NewRecordsAreCompactJsonInMemberOrder) {
    EXPECT_EQ(PlayerItemData{}.ToJson(),
              R"({"ShortIndex":-1,"FaceIndex":-1,"HairIndex":-1,"SkirtIndex":-1,"ShirtIndex":-1,)"
              R"("HoodieIndex":-1,"ShoeIndex":-1})");
    EXPECT_EQ(RoomItemData{}.ToJson(),
              R"({"DresserIndex":-1,"CouchIndex":-1,"LightIndex":-1,"WindowIndex":-1,"WallArtIndex":-1})");
}

TEST(SavedRecordTest, EachTypeReachesOnlyItsOwnMember) {
    PlayerItemData player;
    RoomItemData room;
    // Both records get all sixteen values, and each keeps only its own: COUCH is 10, so the room's
    // CouchIndex becomes 100 and the avatar's record is untouched. The values 0 and 13 to 15 match
    // no member of either.
    for (int v = 0; v <= 15; ++v) {
        player.SetData(static_cast<ItemType>(v), v * 10);
        room.SetData(static_cast<ItemType>(v), v * 10);
    }
    EXPECT_EQ(player.ToJson(), R"({"ShortIndex":60,"FaceIndex":10,"HairIndex":20,"SkirtIndex":40,)"
                               R"("ShirtIndex":50,"HoodieIndex":30,"ShoeIndex":70})");
    EXPECT_EQ(room.ToJson(),
              R"({"DresserIndex":80,"CouchIndex":100,"LightIndex":110,"WindowIndex":90,"WallArtIndex":120})");
    EXPECT_EQ(player.GetData(ItemType::HAIR), 20);
    EXPECT_EQ(player.GetData(ItemType::COUCH), -1);
    // The second argument comes back only for a type the record has no member for; WALLART has one
    // in the room record, so that answers 120 and not 7.
    EXPECT_EQ(player.GetData(ItemType::FACE_CLEAR, 7), 7);
    EXPECT_EQ(room.GetData(ItemType::WALLART, 7), 120);
    EXPECT_EQ(room.GetData(ItemType::HAIR), -1);
    EXPECT_EQ(room.GetData(ItemType::ROOM_CLEAR, 3), 3);
}

TEST(SavedRecordTest, StoredUnderTheirKeysAndReadBackOnEveryLoad) {
    TestWorld w;
    EXPECT_EQ(PlayerItemData::Load(), PlayerItemData{});
    EXPECT_EQ(RoomItemData::Load(), RoomItemData{});
    EXPECT_FALSE(Prefs::HasKey("BodyPartData"));  // reading never creates the key

    PlayerItemData worn;
    worn.SetData(ItemType::HAIR, 3);
    worn.SetData(ItemType::SHIRT, 4);
    PlayerItemData::Save(worn);
    EXPECT_EQ(Prefs::GetString("BodyPartData"), worn.ToJson());
    EXPECT_EQ(PlayerItemData::Load(), worn);

    RoomItemData placed;
    placed.SetData(ItemType::COUCH, 2);
    RoomItemData::Save(placed);
    EXPECT_EQ(Prefs::GetString("RoomItemData"),
              R"({"DresserIndex":-1,"CouchIndex":2,"LightIndex":-1,"WindowIndex":-1,"WallArtIndex":-1})");

    // Written elsewhere (in another order, or partly): members are matched by name.
    Prefs::SetString("RoomItemData", R"({"WallArtIndex":1,"DresserIndex":0})");
    RoomItemData read = RoomItemData::Load();
    EXPECT_EQ(read.WallArtIndex, 1);
    EXPECT_EQ(read.DresserIndex, 0);
    // A member absent from the text keeps -1, so a partly written record still loads.
    EXPECT_EQ(read.CouchIndex, -1);
}

TEST(SavedRecordTest, DamagedTextGivesTheNewRecordAndAnErrorLine) {
    TestWorld w;
    for (const char* text :
         {"", "{\"HairIndex\":", "[1,2]", R"({"HairIndex":"3"})", R"({"HairIndex":1.5})"}) {
        // Cleared for each text, since a line left from the previous one would satisfy the check
        // below.
        Log::ClearCaptured();
        Prefs::SetString("BodyPartData", text);
        EXPECT_EQ(PlayerItemData::Load(), PlayerItemData{}) << text;
        EXPECT_TRUE(Log::Contains("Failed to read record 'BodyPartData'", LogLevel::Error)) << text;
    }
    Prefs::SetString("RoomItemData", "not json");
    EXPECT_EQ(RoomItemData::Load(), RoomItemData{});
    EXPECT_TRUE(Log::Contains("Failed to read record 'RoomItemData'", LogLevel::Error));

    // Read on every visit to the room: named once, not once a read; another bad text is named again.
    Log::ClearCaptured();
    // The load above has already reported this text, so thirteen more add nothing. The report
    // depends on the text: once it changes to [1], one of the next thirteen loads logs a line and
    // the other twelve are silent.
    for (int i = 0; i < 13; ++i) RoomItemData::Load();
    EXPECT_TRUE(Log::Captured().empty());
    Prefs::SetString("RoomItemData", "[1]");
    for (int i = 0; i < 13; ++i) RoomItemData::Load();
    EXPECT_EQ(Log::Captured().size(), 1u);
}
