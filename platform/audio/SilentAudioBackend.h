#pragma once
// No sound at all; voices still play for as long as their clips last.
#include "platform/audio/SimulatedAudioBackend.h"

class SilentAudioBackend : public SimulatedAudioBackend {
public:
    const char* name() const override { return "silent"; }
};
