/*
 * Keeps a static list of enabled renderers and picks the material each one uses. OnEnable and
 * OnDisable maintain the list through m_registryIndex, which is the renderer's slot in it, or -1
 * while it is not listed.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"

MAKEOVER_COMPONENT(Renderer, Component) {
    type.Field("sortingOrder", &Renderer::sortingOrder);
    type.Field("layer", &Renderer::layer);
    type.Field("material", &Renderer::m_sharedMaterial).Optional();  // none: the default material
}

namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> all;
    return all;
}
uint64_t g_sequence = 0;
}  // namespace

const std::vector<Renderer*>& Renderer::All() {
    return Registry();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_sharedMaterial = std::move(material);
    m_instance.reset();
}

Material* Renderer::material() {
    if (!m_instance) {
        const auto& source = m_sharedMaterial ? m_sharedMaterial : Material::Default();
        m_instance = source->Clone();
    }
    return m_instance.get();
}

const Material* Renderer::drawMaterial() const {
    if (m_instance) return m_instance.get();
    if (m_sharedMaterial) return m_sharedMaterial.get();
    return Material::Default().get();
}

vec3 Renderer::SortPosition() const {
    return transform()->position();
}

void Renderer::OnEnable() {
    auto& all = Registry();
    if (m_registryIndex >= 0) return;
    m_registryIndex = static_cast<int>(all.size());
    // Grows on each enable, so disabling and enabling again moves a renderer to the end of that
    // order.
    m_sequence = ++g_sequence;
    all.push_back(this);
}

void Renderer::OnDisable() {
    auto& all = Registry();
    if (m_registryIndex < 0) return;
    auto i = static_cast<size_t>(m_registryIndex);
    // The last entry fills the gap: disabling B in [A, B, C, D] leaves [A, D, C], with D's index
    // now 1. This renderer's index is cleared last because the moved entry may be this one.
    all[i] = all.back();
    all[i]->m_registryIndex = m_registryIndex;
    all.pop_back();
    m_registryIndex = -1;
}
