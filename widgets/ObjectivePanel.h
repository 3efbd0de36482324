#pragma once
// The banner that slides in, pauses and slides out with a puzzle's goal or an unlocked item.
#include <functional>
#include <memory>
#include <string>

#include "core/ContentEnums.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Image;
class Label;
class RectTransform;
class Sprite;

class ObjectivePanel : public Component {
public:
    Ref<Label> Title;
    Ref<Image> Candy;
    Ref<Label> Amount;
    Ref<Label> Caption;  // the goal's verb ("Collect" as authored)
    Ref<Image> Item;
    Ref<GameObject> Goal;
    Ref<GameObject> ItemUnlocked;
    // The merge goal: "[from] + [from] = [to]" over the sentence that says it.
    Ref<GameObject> MergeGoal;
    Ref<Image> MergeFrom;
    Ref<Image> MergeFromAgain;
    Ref<Image> MergeTo;
    Ref<Label> MergeText;
    vec2 StartPosition{0};  // off screen
    vec2 MidPosition{0};
    vec2 EndPosition{0};
    Ref<RectTransform> Rect;  // its own rectangle, taken when the scene starts

private:
    std::string m_authoredCaption;
    std::string m_authoredKey;  // the caption's text key, so it reads in the language of the moment

public:
    void Start() override;

    // In over 1 s, `duration` s still, out over 1 s; then `completeAction`.
    void Show(float duration = 1.5f, std::function<void()> completeAction = {});
    void PlaySound();
    // The candy goal: the authored verb, the picture and how many.
    void ShowGoal(std::shared_ptr<Sprite> candy, int amount, std::function<void()> completeAction = {},
                  float duration = 1.5f);
    // Any goal in words: "<verb> [picture] <detail>" (the merge goal: "Make [picture] tier 4").
    void ShowGoal(std::shared_ptr<Sprite> picture, const std::string& verb, const std::string& detail,
                  std::function<void()> completeAction = {}, float duration = 1.5f);
    // The merge goal as a player says it: "Merge two brooms into a vacuum", with their pictures.
    void ShowMergeGoal(MergeType from, const std::shared_ptr<Sprite>& fromPicture, MergeType to,
                       std::shared_ptr<Sprite> toPicture, std::function<void()> completeAction = {},
                       float duration = 1.5f);
    // The text of "Merge two brooms into a vacuum": goal.merge.broom.vacume.
    static std::string MergeSentenceKey(MergeType from, MergeType to);
    void ShowItemUnlocked(std::shared_ptr<Sprite> item, std::function<void()> completeAction = {},
                          float duration = 1.5f);
};
