#pragma once
// Pairs of shoes, switched together by item index.
#include <vector>

#include "avatar/ItemHolder.h"

struct Shoes {
    Ref<GameObject> LeftShoe;
    Ref<GameObject> RightShoe;

    void SetActive(bool active);
};

class ShoeItemHolder : public ItemHolder {
public:
    std::vector<Shoes> ShoeItemList;  // position = item index

    void SetItem(int index) override;
    int GetItemCount() const override;
};
