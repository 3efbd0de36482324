#pragma once
// Shows the splash screen when the game scene starts; the dialogue presenter takes this over once
// the intro exists.
#include "platform/core/Core.h"

class SplashStarter : public Component {
public:
    void Start() override;
    // Runs when the splash has gone.
    void OnSplashDone();
};
