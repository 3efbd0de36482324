#pragma once
// The item holders of one owner (the avatar or the room), found by type.
#include <vector>

#include "avatar/ItemHolder.h"

class ItemController : public Component {
public:
    std::vector<Ref<ItemHolder>> ItemHolders;  // the first of a type wins
    ::ItemType ItemType = ::ItemType::NONE;    // author's test selection
    int ItemIndex = 0;                         // author's test selection

    ItemHolder* GetItemHolder(::ItemType itemType) const;
    void UpdateItem(::ItemType itemType, int index);
    void UpdateItem() { UpdateItem(ItemType, ItemIndex); }
    void NextUpdateItem();
    void DeactivateAll();
};
