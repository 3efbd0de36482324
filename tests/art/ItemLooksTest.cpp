// Every item file is a look the real scene can show: its holder has a variant at the item's index,
// and that variant draws the picture its icon names (icons/couch_4 -> room/couch_4). An item
// added without its holder entry would be bought and never seen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "avatar/FaceItemHolder.h"
#include "avatar/ItemHolder.h"
#include "avatar/ShoeItemHolder.h"
#include "core/ItemData.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/Prefab.h"
#include "platform/content/SceneFile.h"
#include "platform/core/FindObjects.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

const fs::path kContent = fs::path(MAKEOVER_SOURCE_DIR) / "content";

// The variant an icon names: "art/room/icons/couch_4" -> "couch_4".
std::string Variant(const ItemData& item) {
    // The conditional makes a temporary string in both cases, and binding it to the const
    // reference keeps it alive until the function returns. An item without an icon gives "".
    const std::string& id = item.Icon ? item.Icon->id : std::string();
    // Without a slash rfind returns npos, and npos + 1 wraps to 0, so the whole id is kept.
    return id.substr(id.rfind('/') + 1);
}

// Ids of the pictures drawn under `go` now (active objects, enabled renderers).
std::vector<std::string> Drawn(GameObject* go) {
    // Reads the state of the moment, so call it after SetItem has switched the variant.
    std::vector<std::string> ids;
    for (auto* r : go->GetComponentsInChildren<SpriteRenderer>())
        if (r->sprite && r->enabled()) ids.push_back(r->sprite->id);
    return ids;
}

std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : ", ") + x;
    return s;
}

// What is wrong with showing `item` on `holder` ("" when nothing).
std::string Check(ItemHolder* holder, const ItemData& item) {
    const std::string variant = Variant(item);
    // Must come before SetItem and the list accesses below, which use the index unchecked. Indexes
    // start at 0: with 4 variants, 3 is the last valid one and 4 is reported.
    if (item.ItemIndex >= holder->GetItemCount())
        return "index " + std::to_string(item.ItemIndex) + " past the holder's " +
               std::to_string(holder->GetItemCount()) + " variants";
    holder->SetItem(item.ItemIndex);
    // Face and shoe holders are tried first because their looks are read from lists of their own;
    // only the other holders are judged by ItemList.
    if (auto* face = dynamic_cast<FaceItemHolder*>(holder)) {
        const auto& material = face->Materials[size_t(item.ItemIndex)];
        // Only the part after the last underscore is used: a variant ending in "_3" expects
        // "shaders/face_look_3".
        const std::string look = "shaders/face_look_" + variant.substr(variant.rfind('_') + 1);
        if (!material || material->id != look)
            return "material " + (material ? material->id : "none") + ", not " + look;
        // Null when the reference is empty or holds another kind of renderer, which is a fault
        // only if there is a picture to show.
        auto* renderer = dynamic_cast<SpriteRenderer*>(face->ItemMeshRenderer.Get());
        // The picture is compared only when the holder lists one at this index. With an empty or
        // shorter list, or an empty slot, the material alone decides.
        if (!face->Sprites.empty() && size_t(item.ItemIndex) < face->Sprites.size() &&
            face->Sprites[size_t(item.ItemIndex)] &&
            (!renderer || !renderer->sprite ||
             renderer->sprite->id != face->Sprites[size_t(item.ItemIndex)]->id))
            return "the face picture did not change";
        return "";
    }
    std::vector<std::string> drawn;
    if (auto* shoes = dynamic_cast<ShoeItemHolder*>(holder)) {
        const auto& pair = shoes->ShoeItemList[size_t(item.ItemIndex)];
        // Both are dereferenced in the loop below, so a missing one has to be reported first.
        if (!pair.LeftShoe || !pair.RightShoe) return "a shoe of the pair is missing";
        // A shoe that is not active adds no picture, which leaves the list too short for the
        // comparison below.
        for (auto* go : {pair.LeftShoe.Get(), pair.RightShoe.Get()})
            if (go->activeInHierarchy())
                for (const auto& id : Drawn(go)) drawn.push_back(id);
        const std::string left = "art/avatar/shoes/" + variant + "_left",
                          right = "art/avatar/shoes/" + variant + "_right";
        // Exact match: one picture per shoe, left before right. An extra, missing or swapped
        // picture is reported.
        if (drawn != std::vector<std::string>{left, right})
            return "draws [" + Join(drawn) + "], not " + left + " and " + right;
        return "";
    }
    const auto& shown = holder->ItemList[size_t(item.ItemIndex)];
    // activeInHierarchy also fails for a variant that is switched on under an inactive parent.
    if (!shown || !shown->activeInHierarchy()) return "its variant is not shown";
    drawn = Drawn(shown.Get());
    // One matching picture is enough, so a variant may draw others beside it. For "couch_4" either
    // "couch_4" or "couch_4_front" passes, whatever folder it comes from.
    for (const auto& id : drawn) {
        const std::string name = id.substr(id.rfind('/') + 1);
        if (name == variant || name == variant + "_front") return "";
    }
    return "draws [" + Join(drawn) + "], not " + variant;
}

// Every item file against the first holder of its type among `holders`.
void CheckAll(World& world, const std::vector<ItemHolder*>& holders, const std::string& where) {
    int items = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kContent / "data" / "items")) {
        if (entry.path().extension() != ".json") continue;
        // Taken relative to the content root and not to the items folder, so the id keeps its
        // "data/items/" start.
        const std::string id = fs::relative(entry.path(), kContent).replace_extension().generic_string();
        auto item = AssetDatabase::Of(world).Load<ItemData>(id);
        // In a helper this returns from CheckAll only: the remaining items are skipped, but the
        // calling test goes on.
        ASSERT_NE(item, nullptr) << id;
        ItemHolder* holder = nullptr;
        // The first match wins, so the order of `holders` decides when two share a type.
        for (auto* h : holders)
            if (h->ItemType == item->ItemType) {
                holder = h;
                break;
            }
        if (!holder) {
            ADD_FAILURE() << where << ": no holder for " << id;
            continue;
        }
        ++items;
        // Check changes the holder and doesn't set it back; the next item of that type is put on
        // over this one.
        const std::string fault = Check(holder, *item);
        EXPECT_EQ(fault, "") << where << ": " << id;
    }
    // Counts only items that found a holder, so an empty items folder can't pass unnoticed.
    EXPECT_GT(items, 0);
}

struct Content {
    TestWorld w;
    Content() {
        AudioDevice::Get().UseRecording();
        AssetDatabase::Of(w.world()).SetRoots(kContent, fs::path(MAKEOVER_BINARY_DIR) / "cooked");
    }
};

}  // namespace

// The block ends the scene's world before the second Content is built, so the two are never alive
// together.
TEST(ItemLooksTest, EveryItemShowsItsPictureOnHerAndInTheRoom) {
    {
        Content c;
        ASSERT_NE(SceneFile::Load(c.w.world(), "Game"), nullptr);
        CheckAll(c.w.world(), FindObjectsOfType<ItemHolder>(true), "scenes/Game");
    }
    // The templates the stage tests build her and the room from hold the same looks.
    Content c;
    auto* avatar = Instantiate(Prefab::Load("templates/avatar/Avatar"));
    auto* room = Instantiate(Prefab::Load("templates/room/Room"));
    // Both pointers are used right below, so a failed load has to end the test here.
    ASSERT_TRUE(avatar && room);
    // The avatar's holders come first and win over a holder of the same type in the room.
    auto holders = avatar->GetComponentsInChildren<ItemHolder>(true);
    for (auto* h : room->GetComponentsInChildren<ItemHolder>(true)) holders.push_back(h);
    CheckAll(c.w.world(), holders, "templates");
}
