/*
 * Routes an item type and index to the holder that shows it. UpdateItem calls the holder's virtual
 * SetItem, so plain, face and shoe holders each apply the index in their own way.
 */
#include "avatar/ItemController.h"

#include "platform/core/Reflect.h"

MAKEOVER_COMPONENT(ItemController, Component) {
    type.Field("ItemHolders", &ItemController::ItemHolders)
        .Field("ItemType", &ItemController::ItemType)
        .Field("ItemIndex", &ItemController::ItemIndex)
        .Method("UpdateItem", static_cast<void (ItemController::*)()>(&ItemController::UpdateItem))
        .Method("NextUpdateItem", &ItemController::NextUpdateItem)
        .Method("DeactivateAll", &ItemController::DeactivateAll);
}

// Empty entries are skipped. The result is null when no holder has the type, and UpdateItem then
// does nothing.
ItemHolder* ItemController::GetItemHolder(::ItemType itemType) const {
    for (const auto& holder : ItemHolders) {
        if (holder && holder->ItemType == itemType) return holder.Get();
    }
    return nullptr;
}

void ItemController::UpdateItem(::ItemType itemType, int index) {
    if (ItemHolder* holder = GetItemHolder(itemType)) holder->SetItem(index);
}

void ItemController::NextUpdateItem() {
    ItemIndex = ItemIndex + 1;
    UpdateItem(ItemType, ItemIndex);
}

// -1 hides everything in plain and shoe holders, but a face holder ignores it and keeps its look.
void ItemController::DeactivateAll() {
    for (const auto& holder : ItemHolders) {
        if (holder) holder->SetItem(-1);
    }
}
