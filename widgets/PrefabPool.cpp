/*
 * Makes copies of one template, keeps new ones under a shared parent, and switches a copy on or
 * off as it is taken or returned.
 */
#include "widgets/PrefabPool.h"
#include "platform/core/Instantiate.h"

namespace Dazzlet {

PrefabPool::PrefabPool(GameObject* prefabObject, GameObject* parentObject, unsigned initCount) {
    // Both references are set before the fill, since CreateNew and ProcessNew read them.
    prefab = prefabObject;
    if (!parentObject) parentObject = GameObject::New("PrefabPool");
    parent = parentObject;
    InitFillPool(initCount);
}

GameObject* PrefabPool::CreateNew() {
    return Instantiate(prefab.Get());
}

void PrefabPool::ProcessNew(GameObject* obj) {
    if (obj && parent) obj->transform()->SetParent(parent->transform());
}

void PrefabPool::OnGetFromPool(GameObject* obj) {
    obj->SetActive(true);
    obj->SendMessage("Start");
}

void PrefabPool::OnReturnToPool(GameObject* obj) {
    obj->SetActive(false);
    obj->SendMessage("OnDestroy");
}

}  // namespace Dazzlet
