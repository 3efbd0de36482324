#pragma once
// Takes the old make-up and the skin spots off the face's material when the cleaning signal fires.
#include "avatar/ItemHolder.h"
#include "platform/core/Color.h"

class Material;
class ParticleSystem;
class Renderer;

class FaceClear : public Component {
public:
    Ref<::ItemHolder> ItemHolder;
    Ref<::ParticleSystem> ParticleSystem;
    Ref<Renderer> ItemMeshRenderer;  // the renderer on this object, once it first starts

    void Start() override;
    void OnDisable() override;

    Material* ItemMaterial() const;
    void SetLipColor(const Color& value);
    void SetSkinSpotColor(const Color& value);
    void SetEyeShadowColor(const Color& value);
    float LipstickStrength() const;
    void SetLipstickStrength(float value);
    float SkinSpotStrength() const;
    void SetSkinSpotStrength(float value);
    float EyeShadowStrength() const;
    void SetEyeShadowStrength(float value);

    void OnItemClear(float duration = 0, float deltaTime = 0);

private:
    float Get(const char* property) const;
    void Set(const char* property, float value);
    void SetColor(const char* property, const Color& value);
};
