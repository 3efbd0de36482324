#pragma once
// One item type as offered on a day, with the puzzle that opens it. IsUnlock is a cache of the
// stored unlock flag of the day entry that uses it (LevelData::GetItemTypeDatas refreshes it).
#include <memory>
#include <string>

#include "core/ContentEnums.h"
#include "platform/core/Asset.h"

class Sprite;

class ItemTypeData : public Asset {
public:
    std::string ItemName;
    ::ItemType ItemType = ::ItemType::NONE;
    ::DotType DotType = ::DotType::EMPTY;        // candy colour to collect
    ::MergeType MergeType = ::MergeType::EMPTY;  // tier to reach in the merge puzzle
    bool IsMergeGameMode = false;                // honoured for room types only
    bool IsUnlock = false;
    int Price = 0;  // candies of DotType to collect
    std::shared_ptr<Sprite> Icon;
    std::shared_ptr<Sprite> OtherIcon;

    // A goal of no candies (or fewer) is won before it starts: it reads as 1.
    void CheckFields(std::vector<std::string>& problems) override;
};
