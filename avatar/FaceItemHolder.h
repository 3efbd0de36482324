#pragma once
// The face: its looks are materials of one renderer, swapped by item index; a look may also bring
// its own picture (lashes, freckles, stickers) that the material paints over.
#include <memory>
#include <vector>

#include "avatar/ItemHolder.h"

class Material;
class Renderer;
class Sprite;

class FaceItemHolder : public ItemHolder {
public:
    std::vector<std::shared_ptr<Material>> Materials;  // position = item index
    // Optional, by item index: the face picture of that look; a look past the list, or without
    // one, shows the first.
    std::vector<std::shared_ptr<Sprite>> Sprites;
    Ref<Renderer> ItemMeshRenderer;

    void Awake() override { SetupMeshRenderer(); }

    // The renderer's own material instance; none without a renderer.
    Material* CurrentMaterial() const;
    void SetCurrentMaterial(std::shared_ptr<Material> material);

    // An index outside Materials changes nothing: the face has no empty look.
    void SetItem(int index) override;
    int GetItemCount() const override;
    void SetupMeshRenderer();
};
