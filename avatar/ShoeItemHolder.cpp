/*
 * Shows one pair of shoes at a time, with Shoes passing each switch on to both of its objects.
 */
#include "avatar/ShoeItemHolder.h"

#include "platform/core/Reflect.h"

MAKEOVER_RECORD(Shoes) {
    type.Field("LeftShoe", &Shoes::LeftShoe).Field("RightShoe", &Shoes::RightShoe);
}

MAKEOVER_COMPONENT(ShoeItemHolder, ItemHolder) {
    type.Field("ShoeItemList", &ShoeItemHolder::ShoeItemList);
}

// Either shoe may be missing; the other is still switched.
void Shoes::SetActive(bool active) {
    if (RightShoe) RightShoe->SetActive(active);
    if (LeftShoe) LeftShoe->SetActive(active);
}

// -1 or an index past the end matches no pair, so all pairs are hidden.
void ShoeItemHolder::SetItem(int index) {
    for (size_t i = 0; i < ShoeItemList.size(); ++i) ShoeItemList[i].SetActive(static_cast<int>(i) == index);
}

int ShoeItemHolder::GetItemCount() const {
    return static_cast<int>(ShoeItemList.size());
}
