#pragma once
// The avatar's room: shows the chosen furniture, keeps and saves what is placed, and lights the
// glowing sign once the room is clean.
#include "avatar/ItemController.h"
#include "core/RoomItemData.h"
#include "core/SaveKeys.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class Renderer;

class RoomController : public Component {
public:
    static constexpr const char* roomItemDataHashKey = SaveKeys::ROOM_ITEM_DATA;

    Event<> OnItemSave;
    Ref<::ItemController> ItemController;
    Ref<Renderer> beHappyTextMesh;  // its material's "_Color" is the room's light
    Color lightColor = Color::White();
    ::RoomItemData CurrentItemData;  // placed now, saved or not

    // The stored record, read on every call.
    ::RoomItemData RoomItemData() const;
    void SetRoomItemData(const ::RoomItemData& record);

    void SaveData();
    void UpdateItem(ItemType itemType, int index);
    void UpdateItem(const ::RoomItemData* itemData);
    void UpdateSaveItem();
    void EnableLight();
    void DisableLight();
};
