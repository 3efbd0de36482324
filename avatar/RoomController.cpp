/*
 * Shows furniture through the ItemController and tints the sign's material. Placing one item also
 * records it in CurrentItemData, which SaveData stores before telling its listeners; showing a
 * whole record leaves CurrentItemData as it was.
 */
#include "avatar/RoomController.h"

#include "core/ItemTypeHelper.h"
#include "platform/core/Reflect.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/Renderer.h"

MAKEOVER_COMPONENT(RoomController, Component) {
    type.Field("ItemController", &RoomController::ItemController)
        .Field("beHappyTextMesh", &RoomController::beHappyTextMesh)
        .Field("lightColor", &RoomController::lightColor)
        .Method("SaveData", &RoomController::SaveData)
        .Method("UpdateSaveItem", &RoomController::UpdateSaveItem)
        .Method("EnableLight", &RoomController::EnableLight)
        .Method("DisableLight", &RoomController::DisableLight);
}

::RoomItemData RoomController::RoomItemData() const {
    return ::RoomItemData::Load();
}

void RoomController::SetRoomItemData(const ::RoomItemData& record) {
    ::RoomItemData::Save(record);
}

void RoomController::SaveData() {
    SetRoomItemData(CurrentItemData);
    OnItemSave.Invoke();
}

void RoomController::UpdateItem(ItemType itemType, int index) {
    if (ItemController) ItemController->UpdateItem(itemType, index);
    // Recorded even when there is no ItemController to show the item.
    CurrentItemData.SetData(itemType, index);
}

void RoomController::UpdateItem(const ::RoomItemData* itemData) {
    if (!itemData || !ItemController) return;
    for (ItemType type : ItemTypeHelper::GetItemTypes(false))
        ItemController->UpdateItem(type, itemData->GetData(type));
}

// Shows the stored record again, replacing unsaved choices on screen but not in CurrentItemData.
void RoomController::UpdateSaveItem() {
    const ::RoomItemData saved = RoomItemData();
    UpdateItem(&saved);
}

void RoomController::EnableLight() {
    if (!beHappyTextMesh) return;
    // White's channels of 1 become 20, far beyond the normal range. The change waits 1, runs for 2
    // and so ends 3 after the call.
    ColorTo(beHappyTextMesh.Get(), "_Color", lightColor * 20.0f, 2.0f)
        .SetEase(Ease::OutBounce)
        .SetDelay(1.0f);
}

void RoomController::DisableLight() {
    // Set at once, without a tween.
    if (beHappyTextMesh) beHappyTextMesh->material()->SetColor("_Color", Color(0.5f, 0.5f, 0.5f, 1));
}
