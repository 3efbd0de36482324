#pragma once
// A row of day points with a marker for the current day and one for the goal.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Image;

class LevelProgression : public Component {
public:
    std::vector<Ref<Image>> ProgressionPoints;  // one per day, in order; the last is the goal
    Ref<GameObject> PlayerPoint;
    Ref<GameObject> TargetPoint;
    Color TargetColor = Color::White();  // days already passed

    // `index`: the current day from 0; the number of points or more: the whole week done.
    // `duration` 0 makes the marker jump.
    void Show(int index, float duration = 0, float deltaTime = 0);
};
