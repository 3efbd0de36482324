#pragma once
// Base of everything drawn in the world (sprites, lines, particles). A renderer is drawn while it is
// enabled and its object is active. Renderers are sorted by sortingOrder (lower first), then by
// depth from the camera (farther first), then by the order they were enabled in.
//
// Materials: `sharedMaterial` is the asset (nullptr: the default sprite material). material() gives
// this renderer's own instance, copied from the shared one on the first call, so changes to it never
// reach the asset or other renderers; assigning a shared material drops the instance.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Camera;
class Material;
class SpriteBatch;

// What a renderer needs to put its quads into the frame.
struct RenderContext {
    SpriteBatch& batch;
    const Camera& camera;
    vec3 cameraPosition;
    vec3 cameraRight, cameraUp, cameraForward;  // world directions of the camera's axes
};

class Renderer : public Component {
public:
    int sortingOrder = 0;
    int layer = 0;  // 0..31; drawn by cameras whose cullingMask has this bit

    const std::shared_ptr<Material>& sharedMaterial() const { return m_sharedMaterial; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // Same as SetSharedMaterial (the renderer's next material() copies the new one).
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    // This renderer's own instance, made on first use.
    Material* material();
    bool hasMaterialInstance() const { return m_instance != nullptr; }
    // What is drawn with: the instance, else the shared material, else the default.
    const Material* drawMaterial() const;

    // World position used for depth sorting.
    virtual vec3 SortPosition() const;
    virtual void Draw(RenderContext& context) = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Renderers drawn this frame (enabled ones), in no particular order.
    static const std::vector<Renderer*>& All();
    uint64_t enableSequence() const { return m_sequence; }

    // The editor-set "material"; set it through SetSharedMaterial so an instance is dropped.
    std::shared_ptr<Material> m_sharedMaterial;

private:
    std::shared_ptr<Material> m_instance;
    uint64_t m_sequence = 0;
    int m_registryIndex = -1;
};
