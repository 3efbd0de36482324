#pragma once
// Spins its object slowly and shows the average frames per second since it started.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Label;

class Rotate : public Component {
public:
    Ref<Label> _fpsText;
    int framesPassed = 0;
    float fpsTotal = 0;
    float nextTextUpdate = 0;

    void Start() override;
    void Update() override;
};
