#pragma once
// Tells the player once, through the interface's message, that progress cannot be saved (the save
// is read-only, the disk is full or no file could be used); the game plays on without saving.
#include "platform/core/Component.h"

class SaveNotice : public Component {
public:
    static constexpr const char* kText = "ui.cannot_save";
    // Not under the splash screen: the earliest moment the message may show.
    static constexpr double kNotBefore = 5;

    void Update() override;

    bool said = false;
};
