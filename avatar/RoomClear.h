#pragma once
// Sweeps a wipe across the screen and then takes the room's dirt away when the cleaning signal fires.
#include <memory>

#include "avatar/ItemHolder.h"

class Image;
class Material;
class ParticleSystem;

class RoomClear : public Component {
public:
    Ref<::ItemHolder> ItemHolder;              // the ROOM_CLEAR holder; its object is the dirt
    std::shared_ptr<Material> m_wipeMaterial;  // "_Ratio" runs to 1 during the wipe, -0.3 at rest
    Ref<GameObject> m_wipeCanvas;
    Ref<Image> m_wipeImage;
    Ref<ParticleSystem> m_wipeParticle;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnItemClear(float duration = 0, float deltaTime = 0);

private:
    // Half the screen's width in the wipe canvas's units, whole units truncated toward zero.
    float HalfScreenWidth() const;
};
