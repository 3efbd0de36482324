#pragma once
// A pointing hand that pops in over a marked place for a tutorial step and pulses until hidden.
#include <vector>

#include "core/ContentEnums.h"
#include "core/SaveKeys.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class CanvasGroup;

struct TutorialData {
    ::TutorialType TutorialType = ::TutorialType::NONE;
    Ref<GameObject> HandPoint;  // its world position is where the hand points
};

class TutorialManager : public Component {
public:
    static inline Ref<TutorialManager> Instance;
    static constexpr const char* CurrentTutorialKey = SaveKeys::CURRENT_TUTORIAL_TYPE;

    Ref<CanvasGroup> HandHolder;
    std::vector<TutorialData> TutorialDatas;  // first match wins

    void Awake() override;

    ::TutorialType CurrentTutorialType() const;
    void SetCurrentTutorialType(::TutorialType value);

    void ShowTutorial(::TutorialType tutorialType, bool isActive = true, float deltaTime = 3);

private:
    const TutorialData* Find(::TutorialType tutorialType) const;
    void Hide();
    void PopIn();
};
