#pragma once
// What the avatar wears: one item index per avatar type, -1 for none. Stored as compact JSON
// under "BodyPartData" with the members in declaration order.
#include <string>

#include "core/ContentEnums.h"

struct PlayerItemData {
    int ShortIndex = -1;
    int FaceIndex = -1;
    int HairIndex = -1;
    int SkirtIndex = -1;
    int ShirtIndex = -1;
    int HoodieIndex = -1;
    int ShoeIndex = -1;

    // Types other than FACE, HAIR, HOODIE, SKIRT, SHIRT, SHORT and SHOE are ignored.
    void SetData(ItemType itemType, int index);
    int GetData(ItemType itemType, int defaultIndex = -1) const;

    std::string ToJson() const;
    // A text that does not parse or has the wrong shape gives the new record and one error line.
    static PlayerItemData FromJson(const std::string& text);
    // The stored record, read on every call; the new record when nothing is stored.
    static PlayerItemData Load();
    static void Save(const PlayerItemData& record);

    bool operator==(const PlayerItemData&) const = default;

private:
    int* Member(ItemType itemType);
};
