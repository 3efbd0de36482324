/*
 * Shows one object of a list by index and passes cleaning requests on as an event, to which the
 * cleaning components subscribe.
 */
#include "avatar/ItemHolder.h"

#include "platform/core/Reflect.h"

MAKEOVER_COMPONENT(ItemHolder, Component) {
    type.Field("ItemType", &ItemHolder::ItemType)
        .Field("ItemList", &ItemHolder::ItemList)
        .Field("ItemIndex", &ItemHolder::ItemIndex);
}

// The index is stored even when it matches nothing. With three objects, index 1 leaves only the
// second active.
void ItemHolder::SetItem(int index) {
    ItemIndex = index;
    for (size_t i = 0; i < ItemList.size(); ++i) {
        if (ItemList[i]) ItemList[i]->SetActive(static_cast<int>(i) == index);
    }
}

int ItemHolder::GetItemCount() const {
    return static_cast<int>(ItemList.size());
}

void ItemHolder::Clear(float duration, float deltaTime) {
    if (OnItemClear.HasSubscribers()) OnItemClear.Invoke(duration, deltaTime);
}
