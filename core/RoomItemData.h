#pragma once
// What stands in the room: one item index per furniture type, -1 for none. Stored as compact JSON
// under "RoomItemData" with the members in declaration order.
#include <string>

#include "core/ContentEnums.h"

struct RoomItemData {
    int DresserIndex = -1;
    int CouchIndex = -1;
    int LightIndex = -1;
    int WindowIndex = -1;
    int WallArtIndex = -1;

    // Types other than DRESSER, WINDOW, COUCH, LIGHT and WALLART are ignored.
    void SetData(ItemType itemType, int index);
    int GetData(ItemType itemType, int defaultIndex = -1) const;

    std::string ToJson() const;
    // A text that does not parse or has the wrong shape gives the new record and one error line.
    static RoomItemData FromJson(const std::string& text);
    // The stored record, read on every call; the new record when nothing is stored.
    static RoomItemData Load();
    static void Save(const RoomItemData& record);

    bool operator==(const RoomItemData&) const = default;

private:
    int* Member(ItemType itemType);
};
