#pragma once
// The goal counter of a candy puzzle: the goal colour's candy, current / required, a fill bar and
// the item the puzzle unlocks. Goal candies flying off the board count here.
#include <functional>
#include <memory>

#include "core/ContentEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Image;
class Label;
class RectTransform;
class Sprite;

class UnlockableItem : public Component {
public:
    Ref<RectTransform> TargetRect;  // where the flying candies aim
    Ref<Image> ProgressIndicator;
    Ref<Image> CandyImage;
    Ref<Label> FillAmountText;
    DotType RequiredCandyType = DotType::EMPTY;
    int RequiredAmount = 0;
    Ref<Image> ItemImage;
    vec2 OutPos{0};
    vec2 InPos{0};
    int currentAmount = 0;

    void Start() override;

    void Init();
    DotType GetRequiredType() const { return RequiredCandyType; }
    void SetRequirements(DotType type, int Amount, std::shared_ptr<Sprite> item);
    std::shared_ptr<Sprite> GetItemSprite() const;
    vec3 GetWorldPosition() const;
    void IncreamentAmount();
    // Shows `amount` collected already (below the goal: a goal reached is counted by IncreamentAmount).
    void SetCollected(int amount);
    void ShowItem(bool show, std::function<void()> action = {}, float durationTime = 0);

private:
    void ShowCount();
};
