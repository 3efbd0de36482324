#pragma once
// A pool of copies of one template, all children of one parent object.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "widgets/AbstractPool.h"

namespace Dazzlet {

class PrefabPool : public AbstractPool<GameObject*> {
public:
    explicit PrefabPool(GameObject* prefab) : PrefabPool(prefab, nullptr, 0) {}
    PrefabPool(GameObject* prefab, unsigned initCount) : PrefabPool(prefab, nullptr, initCount) {}
    PrefabPool(GameObject* prefab, GameObject* parent) : PrefabPool(prefab, parent, 0) {}
    // Without a parent, a new empty object "PrefabPool" becomes the parent.
    PrefabPool(GameObject* prefab, GameObject* parent, unsigned initCount);

protected:
    GameObject* CreateNew() override;
    void ProcessNew(GameObject* obj) override;
    // Activates the object and has its components run their start step again.
    void OnGetFromPool(GameObject* obj) override;
    // Deactivates the object and has its components run their teardown step.
    void OnReturnToPool(GameObject* obj) override;

    Ref<GameObject> prefab;
    Ref<GameObject> parent;
};

}  // namespace Dazzlet
