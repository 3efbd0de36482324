/*
 * Shows progress through the week by moving two markers onto the day points and colouring the
 * points already passed.
 */
#include "widgets/LevelProgression.h"

#include "platform/core/Reflect.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Image.h"

MAKEOVER_COMPONENT(LevelProgression, Component) {
    type.Field("ProgressionPoints", &LevelProgression::ProgressionPoints)
        .Field("PlayerPoint", &LevelProgression::PlayerPoint)
        .Field("TargetPoint", &LevelProgression::TargetPoint)
        .Field("TargetColor", &LevelProgression::TargetColor);
}

void LevelProgression::Show(int index, float duration, float deltaTime) {
    if (index < 0 || ProgressionPoints.empty()) return;
    // Past the last point the whole week is done: every point passed, the marker on the goal.
    const int points = static_cast<int>(ProgressionPoints.size());
    // With 5 points, index 2 colours points 0 and 1 and puts the player marker on point 2; index 5
    // colours all five and holds the marker on point 4, beside the goal marker.
    const bool weekDone = index >= points;
    const Ref<Image>& last = ProgressionPoints.back();
    if (TargetPoint && last)
        MoveTo(TargetPoint->transform(), last->transform()->position(), 0).SetDelay(deltaTime);
    const Ref<Image>& current = ProgressionPoints[static_cast<size_t>(weekDone ? points - 1 : index)];
    if (PlayerPoint && current) {
        MoveTo(PlayerPoint->transform(), current->transform()->position(), duration).SetDelay(deltaTime);
    }
    // Colours change at once, while the markers wait for deltaTime. Points not yet passed go back
    // to white, so a lower index works too.
    for (size_t i = 0; i < ProgressionPoints.size(); ++i) {
        if (!ProgressionPoints[i]) continue;
        ProgressionPoints[i]->color = static_cast<int>(i) < index ? TargetColor : Color::White();
    }
}
