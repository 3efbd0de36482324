#pragma once
// One choosable item of an item type. Price is a cache of the stored price override: it is
// refreshed whenever the item row of its day is read (LevelData::GetItemDatas).
#include <memory>
#include <string>
#include <vector>

#include "core/ContentEnums.h"
#include "platform/core/Asset.h"

class Sprite;

class ItemData : public Asset {
public:
    ::ItemType ItemType = ::ItemType::NONE;
    int ItemIndex = 0;  // the variant an item holder shows; what the avatar and room records store
    int Price = 0;      // coins; 0 is free (or already bought)
    bool Unlock = false;
    std::shared_ptr<Sprite> Icon;
    std::vector<std::string> Tags;  // what the stream's comments may say of it ("pink"), beside its type

    // A negative price would pay the buyer: it reads as 0.
    void CheckFields(std::vector<std::string>& problems) override;
};
