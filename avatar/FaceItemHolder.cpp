/*
 * Changes the face by swapping the material on one renderer, where the base holder switches whole
 * objects on and off.
 */
#include "avatar/FaceItemHolder.h"

#include "platform/core/Reflect.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

MAKEOVER_COMPONENT(FaceItemHolder, ItemHolder) {
    type.Field("Materials", &FaceItemHolder::Materials)
        .Field("ItemMeshRenderer", &FaceItemHolder::ItemMeshRenderer);
}

Material* FaceItemHolder::CurrentMaterial() const {
    return ItemMeshRenderer ? ItemMeshRenderer->material() : nullptr;
}

void FaceItemHolder::SetCurrentMaterial(std::shared_ptr<Material> material) {
    if (ItemMeshRenderer) ItemMeshRenderer->SetSharedMaterial(std::move(material));
}

// With three materials, indices 0 to 2 are accepted, while -1 and 3 return before the renderer is
// touched.
void FaceItemHolder::SetItem(int index) {
    if (index < 0 || index >= static_cast<int>(Materials.size())) return;
    SetCurrentMaterial(Materials[static_cast<size_t>(index)]);
}

int FaceItemHolder::GetItemCount() const {
    return static_cast<int>(Materials.size());
}

// A renderer assigned in the scene is kept; the one on this object is the fallback.
void FaceItemHolder::SetupMeshRenderer() {
    if (!ItemMeshRenderer) ItemMeshRenderer = GetComponent<Renderer>();
}
