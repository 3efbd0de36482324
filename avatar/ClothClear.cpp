#include "avatar/ClothClear.h"

#include "platform/core/Reflect.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/Renderer.h"

MAKEOVER_COMPONENT(ClothClear, Component) {
    type.Field("ItemHolder", &ClothClear::ItemHolder)
        .Field("ParticleSystem", &ClothClear::ParticleSystem)
        .Field("ItemMeshRenderer", &ClothClear::ItemMeshRenderer)
        .Optional();  // none: the renderer on this object
}

// Listens from the moment the garment is shown: the restore of a saved game shows it and sends its
// cleaning signal in the same call, before any Start could run.
void ClothClear::OnEnable() {
    if (auto* own = GetComponent<Renderer>()) ItemMeshRenderer = own;
    if (ItemHolder) ItemHolder->OnItemClear.SubscribeIfAbsent(this, &ClothClear::OnItemClear);
}

// And from its first frame, for a garment whose holder was set after it was made.
void ClothClear::Start() {
    OnEnable();
}

void ClothClear::OnDisable() {
    if (ItemHolder) ItemHolder->OnItemClear.Unsubscribe(this, &ClothClear::OnItemClear);
}

Material* ClothClear::ItemMaterial() const {
    return ItemMeshRenderer ? ItemMeshRenderer->material() : nullptr;
}
Color ClothClear::GetColor() const {
    return ItemMaterial() ? ItemMaterial()->GetColor("_Color") : Color::White();
}
void ClothClear::SetColor(const Color& value) {
    if (ItemMaterial()) ItemMaterial()->SetColor("_Color", value);
}
float ClothClear::DirtStrength() const {
    return ItemMaterial() ? ItemMaterial()->GetFloat("_DirtStrength") : 0;
}
void ClothClear::SetDirtStrength(float value) {
    if (ItemMaterial()) ItemMaterial()->SetFloat("_DirtStrength", value);
}

void ClothClear::OnItemClear(float duration, float deltaTime) {
    if (!ItemMeshRenderer) return;
    Renderer* mesh = ItemMeshRenderer.Get();
    Ref<ClothClear> self(this);
    FloatTo(mesh, "_DirtStrength", 0, duration).SetDelay(deltaTime).OnComplete([self, duration] {
        if (self && duration > 0 && self->ParticleSystem) self->ParticleSystem->Play();
    });
    ColorTo(mesh, "_Color", Color::White(), duration).SetDelay(deltaTime);
}
