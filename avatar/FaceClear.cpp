/*
 * Drives the make-up and skin spot properties of a face material and fades their strengths to 0
 * when the holder's cleaning signal fires. Start picks the renderer and subscribes, and OnDisable
 * drops the subscription. The public accessors go through Get, Set and SetColor, which look the
 * material up on each call.
 */
#include "avatar/FaceClear.h"

#include "platform/core/Reflect.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/Renderer.h"

MAKEOVER_COMPONENT(FaceClear, Component) {
    type.Field("ItemHolder", &FaceClear::ItemHolder)
        .Field("ParticleSystem", &FaceClear::ParticleSystem)
        .Field("ItemMeshRenderer", &FaceClear::ItemMeshRenderer)
        .Optional();  // none: the renderer on this object
}

void FaceClear::Start() {
    // A renderer on this object replaces the one set in the field, which serves only when there is
    // none.
    if (auto* own = GetComponent<Renderer>()) ItemMeshRenderer = own;
    if (ItemHolder) ItemHolder->OnItemClear.Subscribe(this, &FaceClear::OnItemClear);
}

void FaceClear::OnDisable() {
    if (ItemHolder) ItemHolder->OnItemClear.Unsubscribe(this, &FaceClear::OnItemClear);
}

Material* FaceClear::ItemMaterial() const {
    return ItemMeshRenderer ? ItemMeshRenderer->material() : nullptr;
}
float FaceClear::Get(const char* property) const {
    // Without a renderer or material a strength reads as 0, the same as a cleaned face, and the
    // setters do nothing.
    return ItemMaterial() ? ItemMaterial()->GetFloat(property) : 0;
}
void FaceClear::Set(const char* property, float value) {
    if (ItemMaterial()) ItemMaterial()->SetFloat(property, value);
}
void FaceClear::SetColor(const char* property, const Color& value) {
    if (ItemMaterial()) ItemMaterial()->SetColor(property, value);
}

void FaceClear::SetLipColor(const Color& value) {
    SetColor("_LipColor", value);
}
void FaceClear::SetSkinSpotColor(const Color& value) {
    SetColor("_SkinSpotColor", value);
}
void FaceClear::SetEyeShadowColor(const Color& value) {
    SetColor("_EyeShadowColor", value);
}
float FaceClear::LipstickStrength() const {
    return Get("_LipstickStrength");
}
void FaceClear::SetLipstickStrength(float value) {
    Set("_LipstickStrength", value);
}
float FaceClear::SkinSpotStrength() const {
    return Get("_SkinSpotStrength");
}
void FaceClear::SetSkinSpotStrength(float value) {
    Set("_SkinSpotStrength", value);
}
float FaceClear::EyeShadowStrength() const {
    return Get("_EyeShadowStrength");
}
void FaceClear::SetEyeShadowStrength(float value) {
    Set("_EyeShadowStrength", value);
}

void FaceClear::OnItemClear(float duration, float deltaTime) {
    if (!ItemMeshRenderer) return;
    Renderer* face = ItemMeshRenderer.Get();
    // Only the strengths fade; the colours keep their values.
    FloatTo(face, "_EyeShadowStrength", 0, duration).SetDelay(deltaTime);
    FloatTo(face, "_SkinSpotStrength", 0, duration).SetDelay(deltaTime);
    Ref<FaceClear> self(this);
    // The three fades share one duration and delay, so one completion callback is enough and the
    // particles play once. A duration of 0 cleans without them.
    FloatTo(face, "_LipstickStrength", 0, duration).SetDelay(deltaTime).OnComplete([self, duration] {
        if (self && duration > 0 && self->ParticleSystem) self->ParticleSystem->Play();
    });
}
