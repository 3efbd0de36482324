#pragma once
// The avatar: wears the chosen items, keeps and saves what she wears, plays her reactions, kiss,
// tears and dances, and walks back to her resting place.
#include <functional>

#include "avatar/ItemController.h"
#include "core/PlayerItemData.h"
#include "core/SaveKeys.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Animator;
class ParticleSystem;

class PlayerController : public Component {
public:
    static constexpr const char* bodyPartDataHashKey = SaveKeys::BODY_PART_DATA;

    Ref<::ItemController> ItemController;
    Ref<::Animator> Animator;  // layer 1 overlays the body and is switched off for the kiss and dances
    AnimationType CurrentAnimationType = AnimationType::NONE;
    Event<> OnItemSave;
    std::function<void()> onKissAction;
    ::PlayerItemData CurrentItemData;  // worn now, saved or not
    Ref<ParticleSystem> m_fullBodyParticle;
    Ref<ParticleSystem> m_HeartExplosion;
    Ref<ParticleSystem> m_CryParticle;
    Ref<ParticleSystem> m_bubbleParticle;
    vec3 playerPosition{0};  // resting local position
    vec3 playerRotation{0};  // resting local rotation, Euler degrees
    Ref<::Animator> m_brushAnimator;

    // The stored record, read on every call.
    ::PlayerItemData PlayerItemData() const;
    void SetPlayerItemData(const ::PlayerItemData& record);

    void SaveData();
    void UpdateItem(ItemType itemType, int index);
    void UpdateItem(const ::PlayerItemData* itemData);

    void AnimationPlay() { AnimationPlay(CurrentAnimationType); }
    void AnimationPlay(AnimationType animationType);
    void ResetPosition(bool isOffsetRoted = false);
    void PlayerAnimation(ItemType itemType, float delayTime = 0, bool isCompleted = false);
    void SetLayerWeight(AnimationType animationType);
    void KissAnimationPlay(std::function<void()> action = {});
    void OnPlayerKiss();
    void OnPlayerKissEnd();
    void PlayCryParticle(bool state);
    void PlayBrushAnimation();
};
