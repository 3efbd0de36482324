// The stream's authored comments against what she has in the real game: a first day's dirty
// clothes, spotty face, dusty bare room and messy hair, and a later day's dyed hair, clean clothes
// and furnished room. A comment that praises or blames something fits only where it is true.
#include <gtest/gtest.h>

#include <map>

#include "core/PlayerItemData.h"
#include "core/RoomItemData.h"
#include "platform/content/Prefab.h"
#include "stream/Comment.h"
#include "stream/StreamView.h"
#include "tests/scenes/GameScene.h"

namespace {
bool Fits(GameScene& g, const std::string& comment) {
    auto prefab = AssetDatabase::Of(g.w.world()).Load<Prefab>("templates/stream/comments/" + comment);
    EXPECT_TRUE(prefab && prefab->root()) << comment;
    const Comment* c = prefab && prefab->root() ? prefab->root()->GetComponent<Comment>() : nullptr;
    return c && Comment::Fits(c->Tags, StreamView::Facts());
}
// A later day: every earlier day's types won (the cleaning jobs among them), a couch in the room.
void Later(int hair) {
    for (int day = 0; day < 5; ++day) {
        for (int entry = 0; entry < 8; ++entry) Prefs::SetInt(SaveKeys::LevelUnlock(day, entry), 1);
    }
    PlayerItemData look;
    look.SetData(ItemType::HAIR, hair);
    look.SetData(ItemType::SHIRT, 2);
    look.SetData(ItemType::SHORT, 2);
    PlayerItemData::Save(look);
    RoomItemData room;
    room.SetData(ItemType::COUCH, 1);
    RoomItemData::Save(room);
}
}  // namespace

TEST(StreamCommentsTest, ACommentFitsOnlyWhatSheHas) {
    const char* hairColour = "positive_01";  // "That hair colour is everything"
    const char* outfit = "positive_02";      // "Obsessed with this outfit"
    const char* cuteRoom = "positive_03";    // "Your room is so cute now"
    const char* clean = "positive_11";       // "So fresh, so clean!"
    const char* messyHair = "negative_03";   // "Her hair is a mess lol"
    const char* dusty = "negative_04";       // "The room looks so dusty"
    struct Case {
        const char* name;
        int day;
        std::function<void()> save;
        std::map<std::string, bool> fits;
    };
    const Case cases[] = {
        {"the first day",
         0,
         {},
         {{hairColour, false},
          {outfit, false},
          {cuteRoom, false},
          {clean, false},
          {messyHair, true},
          {dusty, true}}},
        {"pink buns on a later day",
         5,
         [] { Later(2); },
         {{hairColour, true},
          {outfit, true},
          {cuteRoom, true},
          {clean, true},
          {messyHair, false},
          {dusty, false}}},
        {"her own black hair", 5, [] { Later(3); }, {{hairColour, false}, {messyHair, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameScene g(kPhoneScreens[0], c.day, false, c.save);
        for (const auto& [comment, fits] : c.fits) EXPECT_EQ(Fits(g, comment), fits) << comment;
    }
}
