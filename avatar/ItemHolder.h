#pragma once
// Shows one variant of one item type by item index, and carries the cleaning signal.
#include <vector>

#include "core/ContentEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class ItemHolder : public Component {
public:
    ::ItemType ItemType = ::ItemType::NONE;
    std::vector<Ref<GameObject>> ItemList;  // position = item index
    int ItemIndex = -1;
    Event<float, float> OnItemClear;  // (duration, deltaTime)

    // -1, or an index past the list, hides every variant.
    virtual void SetItem(int index);
    virtual int GetItemCount() const;
    void Clear(float duration = 0, float deltaTime = 0);
};
