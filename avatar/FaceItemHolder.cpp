/*
 * Shows one of a list of materials on a renderer, with a matching picture when that renderer draws
 * sprites. Materials decides how many items there are; Sprites only follows it.
 */
#include "avatar/FaceItemHolder.h"

#include "platform/core/Reflect.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

MAKEOVER_COMPONENT(FaceItemHolder, ItemHolder) {
    type.Field("Materials", &FaceItemHolder::Materials)
        .Field("Sprites", &FaceItemHolder::Sprites)
        .Optional()
        .Field("ItemMeshRenderer", &FaceItemHolder::ItemMeshRenderer);
}

Material* FaceItemHolder::CurrentMaterial() const {
    return ItemMeshRenderer ? ItemMeshRenderer->material() : nullptr;
}

void FaceItemHolder::SetCurrentMaterial(std::shared_ptr<Material> material) {
    if (ItemMeshRenderer) ItemMeshRenderer->SetSharedMaterial(std::move(material));
}

void FaceItemHolder::SetItem(int index) {
    // An index out of range leaves the current look unchanged.
    if (index < 0 || index >= static_cast<int>(Materials.size())) return;
    SetCurrentMaterial(Materials[static_cast<size_t>(index)]);
    // Gives null for a missing renderer or one of another type, and then only the material
    // changes.
    auto* sprites = dynamic_cast<SpriteRenderer*>(ItemMeshRenderer.Get());
    if (!sprites || Sprites.empty()) return;
    const auto& picture =
        static_cast<size_t>(index) < Sprites.size() ? Sprites[static_cast<size_t>(index)] : nullptr;
    // A missing or null picture falls back to the first: with 2 sprites, item 3 shows sprite 0.
    sprites->sprite = picture ? picture : Sprites.front();
}

int FaceItemHolder::GetItemCount() const {
    return static_cast<int>(Materials.size());
}

void FaceItemHolder::SetupMeshRenderer() {
    if (!ItemMeshRenderer) ItemMeshRenderer = GetComponent<Renderer>();
}
