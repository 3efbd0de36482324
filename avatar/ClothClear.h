#pragma once
// Fades the dirt out of a garment's material when its holder's cleaning signal fires.
#include "avatar/ItemHolder.h"
#include "platform/core/Color.h"

class Material;
class ParticleSystem;
class Renderer;

class ClothClear : public Component {
public:
    Ref<::ItemHolder> ItemHolder;
    Ref<::ParticleSystem> ParticleSystem;  // sparkle when a timed cleaning ends
    Ref<Renderer> ItemMeshRenderer;        // the renderer on this object, once it is shown

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    Material* ItemMaterial() const;
    Color GetColor() const;
    void SetColor(const Color& value);
    float DirtStrength() const;
    void SetDirtStrength(float value);

    void OnItemClear(float duration = 0, float deltaTime = 0);
};
